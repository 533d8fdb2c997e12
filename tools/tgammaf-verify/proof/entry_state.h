// SPDX-License-Identifier: MIT
// What a tgamma finds as it is entered, read whole through this processor's flag access
// (every flag of every unit, the control registers as fast_flags reads them) with errno,
// and the words in which a difference from the caller's state is reported. The sweep
// reads it cheaply in the interposed tgamma and reports through the texts below; a
// slower check (the stand-in's) reads the caller's state just before the call and
// tgamma's as it is entered with read_entry_state, and compares them with
// entry_differences.
#pragma once

#include <string>

namespace tgammaf_verify {

struct entry_state {
  unsigned flags = 0;              // fp_flag bits
  unsigned control[2] = {0u, 0u};  // as fast_flags::entry_control and entry_second_control read them
  int errno_value = 0;
};

// Now, on the calling thread.
entry_state read_entry_state();

// "MXCSR 0x1f80, x87 control 0x037f" on x86-64: the control words by their names here.
std::string control_words_text(const unsigned control[2]);

// Each difference, in the words the reports use: "raised before tgamma was called (...)",
// "tgamma was called under another control (...)", "errno written before the call
// (...)".
std::string entry_flags_text(unsigned found, unsigned wanted);
std::string entry_control_text(const unsigned found[2], const unsigned wanted[2]);
std::string entry_errno_text(int found, int wanted);

// The differences between the caller's state and what tgamma found, joined by "; ";
// empty when it found exactly the caller's, with the flags `widening_flags` that
// widening the argument raised added to the caller's.
std::string entry_differences(const entry_state& caller, const entry_state& found, unsigned widening_flags);

}  // namespace tgammaf_verify
