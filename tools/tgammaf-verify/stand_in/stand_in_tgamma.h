// SPDX-License-Identifier: MIT
// The stand-in tgamma: while one is active on the calling thread, the verifier's own
// tgamma answers with the stand-in's scripted reply instead of calling the platform's, so
// that the tgammaf under test meets values that no real tgamma needs to return.
#pragma once

#include <cstdint>

#include "proof/entry_state.h"
#include "stand_in/register_values.h"

namespace tgammaf_verify {

// What the stand-in does when called: raises `raise`, leaves `errno_value` in errno and
// returns `value_bits`, or, when `wide` is set, leaves that value in the return register.
struct stand_in_reply {
  std::uint64_t value_bits = 0;
  const register_value* wide = nullptr;
  unsigned raise = 0;  // fp_flag bits
  int errno_value = 0;
};

// Active on the calling thread for the lifetime of the object; at most one at a time.
class stand_in_tgamma {
 public:
  explicit stand_in_tgamma(const stand_in_reply& reply);
  ~stand_in_tgamma();
  stand_in_tgamma(const stand_in_tgamma&) = delete;
  stand_in_tgamma& operator=(const stand_in_tgamma&) = delete;

  unsigned calls() const { return calls_; }
  // What the first call found: its argument, and the flags, the control and errno as
  // tgammaf passed them on.
  std::uint64_t argument_bits() const { return argument_bits_; }
  const entry_state& entry() const { return entry_; }

  // For the interposed tgamma's answer only: counts the call, keeps what it found (read
  // whole, before anything can change it), raises the reply's flags and sets errno last.
  const stand_in_reply& answer_call(std::uint64_t argument_bits);

 private:
  stand_in_reply reply_;
  unsigned calls_ = 0;
  std::uint64_t argument_bits_ = 0;
  entry_state entry_;
};

// Read by the interposed tgamma on every call, the proof's included: an inline variable
// with a constant initializer, so that reading it costs one thread-local load.
inline thread_local stand_in_tgamma* active_stand_in = nullptr;

}  // namespace tgammaf_verify

// The interposed tgamma's answer while a stand-in is active, returned as this processor's
// tgamma would return it: one definition per processor kind (stand_in/<processor>/). It
// takes the argument where it lies: on x87, passing it on as a double would load it, and
// quiet a signalling NaN that tgammaf should not have passed.
extern "C" double tgammaf_verify_stand_in_answer(const double* argument) noexcept;
