// SPDX-License-Identifier: MIT
// tgammaf-verify --stand-in: the conversion checked against a tgamma of the verifier's own.
#pragma once

#include "sweep/verifier_options.h"

namespace tgammaf_verify {

// Runs the stand-in pass on the tgammaf of o.library (or the linked one), prints its
// report and verdict, and returns the exit status.
int run_stand_in(const options& o);

}  // namespace tgammaf_verify
