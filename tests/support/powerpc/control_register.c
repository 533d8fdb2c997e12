// SPDX-License-Identifier: MIT
/* 32-bit PowerPC: the FPSCR, read with plain mffs (not the ISA 3.0 forms). Non-IEEE mode
   is bit NI (0x4); a process starts with every bit clear. */
#include "control_register.h"

#include "powerpc/control_register_read.h"

const char tgammaf_control_register_name[] = "FPSCR";

unsigned long long tgammaf_read_control_register(void) { return tgammaf_read_fpscr(); }

unsigned long long tgammaf_default_control_register(void) { return 0; }
