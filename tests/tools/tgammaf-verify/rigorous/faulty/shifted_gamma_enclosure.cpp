// SPDX-License-Identifier: MIT
// A deliberately wrong enclosure: Gamma(x) (1 + 2^-40), a narrow ball. Binary32 roundings
// mostly survive the shift, but tgamma then looks about 2^13 binary64 ulps off, beyond the
// margin the fast check assumes, and the run must fail on it.
#include <arb_hypgeom.h>

#include "binary32_rounding.h"
#include "rigorous/gamma_enclosure.h"

namespace tgammaf_verify {

void enclose_gamma(arb_t ball, std::uint32_t x_bits, slong precision) {
  arb_t x, shift;
  arb_init(x);
  arb_init(shift);
  arb_set_d(x, static_cast<double>(tgammaf_tools::binary32_from_bits(x_bits)));
  arb_hypgeom_gamma(ball, x, precision);
  arb_one(shift);
  arb_mul_2exp_si(shift, shift, -40);
  arb_add_ui(shift, shift, 1, precision);
  arb_mul(ball, ball, shift, precision);
  arb_clear(shift);
  arb_clear(x);
}

}  // namespace tgammaf_verify
