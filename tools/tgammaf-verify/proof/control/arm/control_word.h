// SPDX-License-Identifier: MIT
// 32-bit Arm: FPSCR's control bits (trap enables, vector length and stride, rounding,
// flush-to-zero, default NaN, alternative half precision), without the flags and the
// comparisons' NZCV.
#pragma once

#include <cstdint>

namespace tgammaf_verify {

inline unsigned control_word() {
  std::uint32_t fpscr;
  __asm__ volatile("vmrs %0, fpscr" : "=r"(fpscr));
  return fpscr & 0x07ff9f00u;
}

}  // namespace tgammaf_verify
