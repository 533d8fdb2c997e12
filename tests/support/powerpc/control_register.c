/* 32-bit PowerPC: the FPSCR, read with plain mffs (not the ISA 3.0 forms). Non-IEEE mode
   is bit NI (0x4); a process starts with every bit clear. */
#include <string.h>

#include "control_register.h"

const char tgammaf_control_register_name[] = "FPSCR";

unsigned long long tgammaf_read_control_register(void) {
  double image;
  unsigned long long bits;
  __asm__ volatile("mffs %0" : "=f"(image));
  memcpy(&bits, &image, sizeof bits);
  return bits & 0xffffffffull;
}

unsigned long long tgammaf_default_control_register(void) { return 0; }
