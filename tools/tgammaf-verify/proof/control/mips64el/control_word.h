// SPDX-License-Identifier: MIT
// MIPS: FCSR's rounding mode, enables, NaN and absolute-value encodings and
// flush-to-zero (FS), without the flags, the cause bits that every operation sets and the
// condition codes.
#pragma once

namespace tgammaf_verify {

inline unsigned control_word() {
  unsigned fcsr;
  __asm__ volatile("cfc1 %0, $31" : "=r"(fcsr));
  return fcsr & 0x017c0f83u;
}

}  // namespace tgammaf_verify
