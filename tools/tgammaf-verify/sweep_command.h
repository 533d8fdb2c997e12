// SPDX-License-Identifier: MIT
// tgammaf-verify's main command: the sweep over the inputs, its passes and its report.
#pragma once

#include "sweep/verifier_options.h"

namespace tgammaf_verify {

// Exit status: 0 when the proof holds (and the list, with --expected-list), 1 on a
// mismatch, 2 when an input or an output is refused or an output cannot be written, 3
// when nothing failed but the tgammaf checked never calls tgamma, so nothing is proven.
int run_sweep(const options& o);

}  // namespace tgammaf_verify
