// SPDX-License-Identifier: MIT
// The verifier's exit statuses.
#pragma once

namespace tgammaf_verify {

constexpr int exit_holds = 0;
// A difference: a conversion mismatch, an input off the expected list, two results or
// digests that differ.
constexpr int exit_mismatch = 1;
// Bad usage, an unreadable input file, an output that cannot be opened or written, an
// environment the proof cannot run in.
constexpr int exit_trouble = 2;
// Nothing failed, but nothing was proven either: the tgammaf checked never calls tgamma,
// so only its accuracy could be measured.
constexpr int exit_not_proven = 3;

}  // namespace tgammaf_verify
