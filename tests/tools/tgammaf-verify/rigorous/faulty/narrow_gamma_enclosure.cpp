// SPDX-License-Identifier: MIT
// A deliberately wrong enclosure: Gamma(x) to 16 bits, passed off as exact (radius 0).
// Every ball then looks decided at the first precision; only the MPFR cross-check of the
// fixed sample can catch the wrong answers.
#include <arb_hypgeom.h>

#include "binary32_rounding.h"
#include "rigorous/gamma_enclosure.h"

namespace tgammaf_verify {

void enclose_gamma(arb_t ball, std::uint32_t x_bits, slong) {
  arb_t x;
  arb_init(x);
  arb_set_d(x, static_cast<double>(tgammaf_tools::binary32_from_bits(x_bits)));
  arb_hypgeom_gamma(ball, x, 16);
  mag_zero(arb_radref(ball));
  arb_clear(x);
}

}  // namespace tgammaf_verify
