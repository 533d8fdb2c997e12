// SPDX-License-Identifier: MIT
/* 32-bit x86: the x87 control word (high half) and, where the processor has SSE, MXCSR
   (low half), which the fast-math start-up code changes even though x87 code never
   reads it. A process starts with 0x037f and 0x1f80. */
#include "control_register.h"

const char tgammaf_control_register_name[] = "x87 control word and MXCSR";

unsigned long long tgammaf_read_control_register(void) {
  unsigned int mxcsr = 0x1f80;
  unsigned short x87_control;
  __asm__ volatile("fnstcw %0" : "=m"(x87_control));
  if (__builtin_cpu_supports("sse")) __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  return ((unsigned long long)x87_control << 32) | mxcsr;
}

unsigned long long tgammaf_default_control_register(void) { return 0x037f00001f80ull; }
