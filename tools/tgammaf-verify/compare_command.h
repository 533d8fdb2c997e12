// SPDX-License-Identifier: MIT
// tgammaf-verify --compare A B: two dumps, or two digest files, compared.
#pragma once

#include <string>

namespace tgammaf_verify {

// Each file is read once, front to back, so either may be a pipe. Exit status: 0 when
// they agree entirely, 1 on any difference (values, NaN payloads or blocks), 2 when a
// file cannot be read or is not whole, the two are not of one kind, or two dumps do
// not describe the same inputs.
int compare_files(const std::string& a, const std::string& b);

}  // namespace tgammaf_verify
