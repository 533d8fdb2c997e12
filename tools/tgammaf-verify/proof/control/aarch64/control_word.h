// SPDX-License-Identifier: MIT
// AArch64: FPCR whole (trap enables, rounding, flush-to-zero, default NaN, alternative
// half precision); the flags are in FPSR.
#pragma once

#include <cstdint>

namespace tgammaf_verify {

inline unsigned control_word() {
  std::uint64_t fpcr;
  __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
  return static_cast<unsigned>(fpcr);
}

}  // namespace tgammaf_verify
