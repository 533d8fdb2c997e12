// SPDX-License-Identifier: MIT
// IBM Z: the FPC's exception masks and its binary and decimal rounding modes, without
// the flags and the data-exception code.
#pragma once

namespace tgammaf_verify {

inline unsigned control_word() {
  unsigned fpc;
  __asm__ volatile("efpc %0" : "=d"(fpc));
  return fpc & 0xf8000077u;
}

}  // namespace tgammaf_verify
