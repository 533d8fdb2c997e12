// SPDX-License-Identifier: MIT
/* The floating-point control and status register of this processor, read as one number,
   and the value the C runtime starts every program with. A test compares the two; it
   never writes the register. */
#ifndef TGAMMAF_TESTS_CONTROL_REGISTER_H
#define TGAMMAF_TESTS_CONTROL_REGISTER_H

#ifdef __cplusplus
extern "C" {
#endif

/* What the register is called here, for messages. */
extern const char tgammaf_control_register_name[];
unsigned long long tgammaf_read_control_register(void);
unsigned long long tgammaf_default_control_register(void);

#ifdef __cplusplus
}
#endif

#endif
