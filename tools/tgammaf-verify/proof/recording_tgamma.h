// SPDX-License-Identifier: MIT
// The verifier's tgamma: it forwards to the platform's and, while a tgamma_recording is
// active on the calling thread, records what it found as it was entered (the flags, the
// control and errno, read before anything of its own can change them), what the
// platform's returned, the flags raised and errno as it left them, and the number of
// calls, so that each input costs one tgamma call.
#pragma once

#include <cerrno>
#include <cstdint>

#include "fast_flags.h"

namespace tgammaf_verify {

struct tgamma_record {
  std::uint64_t result_bits = 0;
  unsigned raw_flags = 0;  // fast_flags::raw() right after the platform's tgamma returned
  entry_reading entry;     // the flags and control as tgammaf passed them on
  int errno_on_entry = 0;  // as tgammaf passed it on
  int errno_left = 0;      // as the platform's tgamma left it
};

// Records the calls of tgamma that the calling thread makes while the object lives;
// `how` says whether each records every flag or only those fast_flags reads cheaply.
// At most one per thread at a time.
class tgamma_recording {
 public:
  explicit tgamma_recording(flag_reading how);
  ~tgamma_recording();
  tgamma_recording(const tgamma_recording&) = delete;
  tgamma_recording& operator=(const tgamma_recording&) = delete;

  const tgamma_record& last() const { return last_; }
  std::uint64_t calls() const { return calls_; }
  // Before each input, so that calls() then counts that input's calls.
  void count_from_zero() { calls_ = 0; }

  // The calling thread's errno, found once: reached through the pointer, it costs a load
  // or a store, not a call.
  int* errno_slot() const { return errno_slot_; }

  // For the interposed tgamma only.
  void enter() {
    fast_flags::read_entry_into(how_, last_.entry);
    last_.errno_on_entry = *errno_slot_;
  }
  void note(std::uint64_t result_bits) {
    fast_flags::read_into(how_, last_.raw_flags);
    last_.errno_left = *errno_slot_;
    last_.result_bits = result_bits;
    ++calls_;
  }

 private:
  flag_reading how_;
  int* errno_slot_ = &errno;
  tgamma_record last_;
  std::uint64_t calls_ = 0;
  tgamma_recording* outer_;
};

// The platform's tgamma itself, never recorded: for the baseline timing and the passes
// that check a tgammaf only for accuracy.
double platform_tgamma(double x);

}  // namespace tgammaf_verify
