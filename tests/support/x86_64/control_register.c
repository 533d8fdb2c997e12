/* x86-64: the x87 control word (high half) and MXCSR (low half). Flush-to-zero is MXCSR
   bit 15, denormals-are-zero bit 6; a process starts with 0x037f and 0x1f80. */
#include "control_register.h"

const char tgammaf_control_register_name[] = "x87 control word and MXCSR";

unsigned long long tgammaf_read_control_register(void) {
  unsigned int mxcsr;
  unsigned short x87_control;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  __asm__ volatile("fnstcw %0" : "=m"(x87_control));
  return ((unsigned long long)x87_control << 32) | mxcsr;
}

unsigned long long tgammaf_default_control_register(void) { return 0x037f00001f80ull; }
