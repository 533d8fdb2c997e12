// SPDX-License-Identifier: MIT
/* A shared object with nothing of its own but one empty function: whatever writable data
   it holds, the toolchain's start-up code brought. */
void tgammaf_verify_start_up_reference(void);
void tgammaf_verify_start_up_reference(void) {}
