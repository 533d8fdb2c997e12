// SPDX-License-Identifier: MIT
// The cross-check: MPFR decides the rounding on its own, for the inputs chosen.
#include "rigorous/mpfr_cross_check.h"

#include "binary32_rounding.h"
#include "mpfr_gamma.h"

namespace tgammaf_verify {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::rounding_direction;

bool in_cross_check_sample(std::uint32_t x_bits) {
  // splitmix64's finalizer: every bit of x moves every bit of the hash.
  std::uint64_t h = x_bits + 0x9e3779b97f4a7c15u;
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9u;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebu;
  h ^= h >> 31;
  return h % cross_check_sample_period == 0;
}

bool needs_cross_check(std::uint32_t x_bits, const rigorous_answer& answer) {
  return answer.precision > rigorous_gamma::first_precision || in_cross_check_sample(x_bits);
}

unsigned mpfr_disagreements(std::uint32_t x_bits, const rigorous_answer& answer) {
  unsigned differ = 0;
  for (rounding_direction d : all_rounding_directions) {
    const std::uint32_t mpfr_bits = tgammaf_tools::correctly_rounded_gamma_binary32(x_bits, d);
    if (!tgammaf_tools::same_binary32(mpfr_bits, answer.bits[direction_index(d)])) differ |= 1u << static_cast<int>(d);
  }
  return differ;
}

}  // namespace tgammaf_verify
