// SPDX-License-Identifier: MIT
// Gamma(x) enclosed by arb; the binary32 x converts to an exact ball (radius 0).
#include <arb_hypgeom.h>

#include "binary32_rounding.h"
#include "rigorous/gamma_enclosure.h"

namespace tgammaf_verify {

void enclose_gamma(arb_t ball, std::uint32_t x_bits, slong precision) {
  arb_t x;
  arb_init(x);
  arb_set_d(x, static_cast<double>(tgammaf_tools::binary32_from_bits(x_bits)));
  arb_hypgeom_gamma(ball, x, precision);
  arb_clear(x);
}

}  // namespace tgammaf_verify
