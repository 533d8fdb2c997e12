// SPDX-License-Identifier: MIT
// A deliberately useless enclosure: [-1, 3] whatever x and the precision, which holds
// zero and so decides no rounding. Every input must end undecided, and the run fail.
#include <arb.h>

#include "rigorous/gamma_enclosure.h"

namespace tgammaf_verify {

void enclose_gamma(arb_t ball, std::uint32_t /*x_bits*/, slong /*precision*/) {
  arb_set_ui(ball, 1);
  mag_set_ui(arb_radref(ball), 2);
}

}  // namespace tgammaf_verify
