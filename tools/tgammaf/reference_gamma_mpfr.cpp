// The evaluator's reference Gamma: MPFR.
#include "mpfr_gamma.h"
#include "reference_gamma.h"

namespace tgammaf_tools {

// True means the functions below compute their results, unlike the constant NaN bits and 0.0 of
// the build without MPFR.
bool reference_gamma_available() { return true; }

// Argument and result are binary32 bit patterns, not integer values.
std::uint32_t reference_gamma(std::uint32_t x_bits, rounding_direction direction) {
  return correctly_rounded_gamma_binary32(x_bits, direction);
}

double reference_ulp_error(std::uint32_t x_bits, std::uint32_t result_bits) {
  return binary32_ulp_error(x_bits, result_bits);
}

}  // namespace tgammaf_tools
