// SPDX-License-Identifier: MIT
// A processor whose control register holds nothing but the rounding direction, which
// the proof reads through <fenv.h> (RISC-V's frm), or which is not read directly.
#pragma once

namespace tgammaf_verify {

inline unsigned control_word() { return 0; }

}  // namespace tgammaf_verify
