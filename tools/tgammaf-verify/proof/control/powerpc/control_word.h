// SPDX-License-Identifier: MIT
// PowerPC: FPSCR's control bits (VE OE UE ZE XE NI RN), as tgamma finds them; the
// status bits around them change with every operation.
#pragma once

#include "powerpc/control_register_read.h"

namespace tgammaf_verify {

inline unsigned control_word() { return tgammaf_read_fpscr() & 0xffu; }

}  // namespace tgammaf_verify
