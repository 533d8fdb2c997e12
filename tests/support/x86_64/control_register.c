// SPDX-License-Identifier: MIT
/* x86-64: the x87 control word (high half) and MXCSR (low half). Flush-to-zero is MXCSR
   bit 15, denormals-are-zero bit 6; a process starts with 0x037f and 0x1f80. */
#include "control_register.h"

#include "x86_64/control_register_read.h"

const char tgammaf_control_register_name[] = "x87 control word and MXCSR";

unsigned long long tgammaf_read_control_register(void) {
  const struct tgammaf_x86_control_registers now = tgammaf_read_x86_control_registers();
  return ((unsigned long long)now.x87_control << 32) | now.mxcsr;
}

unsigned long long tgammaf_default_control_register(void) { return 0x037f00001f80ull; }
