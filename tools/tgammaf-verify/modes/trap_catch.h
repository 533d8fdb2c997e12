// SPDX-License-Identifier: MIT
// SIGFPE caught around a call: the handler notes the signal's si_code and the place the
// call had got to, and jumps back out of the call.
#pragma once

namespace tgammaf_verify {

struct caught_trap {
  bool arrived = false;
  int si_code = 0;
  int place = 0;  // call_place
};

// Installs the handler for the lifetime of the object, and puts the previous one back.
class trap_handler {
 public:
  trap_handler();
  ~trap_handler();
  trap_handler(const trap_handler&) = delete;
  trap_handler& operator=(const trap_handler&) = delete;
};

// Runs body(context) on the calling thread; a SIGFPE during it ends it there and is
// reported. A trap_handler must be installed.
caught_trap run_catching_traps(void (*body)(void*), void* context);

// "overflow" for FPE_FLTOVF, and so on.
const char* trap_name(int si_code);

}  // namespace tgammaf_verify
