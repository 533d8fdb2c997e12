// The evaluator built without MPFR: no reference Gamma.
#include "reference_gamma.h"

namespace tgammaf_tools {

bool reference_gamma_available() { return false; }
std::uint32_t reference_gamma(std::uint32_t, rounding_direction) { return 0x7fc00000u; }
double reference_ulp_error(std::uint32_t, std::uint32_t) { return 0.0; }

}  // namespace tgammaf_tools
