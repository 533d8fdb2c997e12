/* SPDX-License-Identifier: MIT */
/* x86-64's two floating-point control registers, MXCSR (SSE, which does the binary32 and
   binary64 arithmetic) and the x87 control word, read as they stand: the one read that
   the tools' start-up check and the tests' harness both make. A C header, so that the
   harness's plain C programs include it too. */
#ifndef TGAMMAF_TOOLS_X86_64_CONTROL_REGISTER_READ_H
#define TGAMMAF_TOOLS_X86_64_CONTROL_REGISTER_READ_H

#include <stdint.h>

struct tgammaf_x86_control_registers {
  uint32_t mxcsr;
  uint16_t x87_control;
};

static inline struct tgammaf_x86_control_registers tgammaf_read_x86_control_registers(void) {
  struct tgammaf_x86_control_registers registers;
  __asm__ volatile("stmxcsr %0" : "=m"(registers.mxcsr));
  __asm__ volatile("fnstcw %0" : "=m"(registers.x87_control));
  return registers;
}

#endif
