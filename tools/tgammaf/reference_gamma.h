// The correctly rounded Gamma beside the evaluator's result, where MPFR is built in.
#pragma once

#include <cstdint>

#include "rounding_direction.h"

namespace tgammaf_tools {

bool reference_gamma_available();
std::uint32_t reference_gamma(std::uint32_t x_bits, rounding_direction direction);
double reference_ulp_error(std::uint32_t x_bits, std::uint32_t result_bits);

}  // namespace tgammaf_tools
