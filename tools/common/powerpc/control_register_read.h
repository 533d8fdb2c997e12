/* SPDX-License-Identifier: MIT */
/* 32-bit PowerPC's FPSCR, read with plain mffs, which every core with an FPU executes (not
   the ISA 3.0 forms): the one read that the tools' start-up check and the tests' harness
   both make. mffs puts the register in the low word of a binary64 image. A C header, so
   that the harness's plain C programs include it too. */
#ifndef TGAMMAF_TOOLS_POWERPC_CONTROL_REGISTER_READ_H
#define TGAMMAF_TOOLS_POWERPC_CONTROL_REGISTER_READ_H

#include <stdint.h>
#include <string.h>

static inline uint32_t tgammaf_read_fpscr(void) {
  double image;
  uint64_t bits;
  __asm__ volatile("mffs %0" : "=f"(image));
  memcpy(&bits, &image, sizeof bits);
  return (uint32_t)(bits & 0xffffffffu);
}

#endif
