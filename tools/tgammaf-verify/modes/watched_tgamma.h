// SPDX-License-Identifier: MIT
// The interposed tgamma while a caller's mode is being checked: it notes where the call
// has got to (for a trap's place), what tgamma was called with and under which control,
// and what it returned and raised.
#pragma once

#include <cstdint>

#include "modes/caller_modes.h"

namespace tgammaf_verify {

// Where a call has got to, as a trap that arrives there is placed.
enum call_place : int {
  place_before_tgamma = 0,  // the widening, and anything else before tgamma is called
  place_in_tgamma = 1,
  place_after_tgamma = 2,  // the conversion, and anything else before tgammaf returns
  place_returned = 3,
};

// Written by the watched tgamma, read by the SIGFPE handler: an inline variable with a
// constant initializer, so that the handler reads it without a call.
inline thread_local volatile int current_call_place = place_returned;

struct mode_watch {
  unsigned calls = 0;
  // Of the last call:
  std::uint64_t argument_bits = 0;
  control_state control_at_entry;
  std::uint64_t result_bits = 0;
  unsigned flags_after_tgamma = 0;  // every flag raised by then, the widening's included
};

// Read by the interposed tgamma on every call, as active_stand_in is.
inline thread_local mode_watch* active_mode_watch = nullptr;

// The interposed tgamma's answer while a watch is active.
double watched_tgamma(double x) noexcept;

}  // namespace tgammaf_verify
