// SPDX-License-Identifier: MIT
// A ball that contains Gamma(x): the one place where the rigorous check computes Gamma.
#pragma once

#include <arb.h>

#include <cstdint>

namespace tgammaf_verify {

// Sets `ball` to an arb ball that contains Gamma(x) for the binary32 x with bits x_bits,
// computed with `precision` bits. x is finite, neither zero nor a negative integer.
void enclose_gamma(arb_t ball, std::uint32_t x_bits, slong precision);

}  // namespace tgammaf_verify
