// SPDX-License-Identifier: MIT
#include "proof/entry_state.h"

#include <cerrno>
#include <cstdio>

#include "fast_flags.h"
#include "fp_flags.h"

namespace tgammaf_verify {

entry_state read_entry_state() {
  entry_reading reading;
  // The flags are read before anything else and decoded afterwards from the saved reading, so work
  // done here cannot show up among them. every_flag is needed because on 32-bit x86 a fast reading
  // covers the x87 alone and would miss a flag raised in MXCSR.
  fast_flags::read_entry_into(flag_reading::every_flag, reading);
  entry_state state;
  state.flags = fast_flags::entry_flags(reading);
  state.control[0] = fast_flags::entry_control(reading);
  state.control[1] = fast_flags::entry_second_control(reading);
  state.errno_value = errno;
  return state;
}

std::string control_words_text(const unsigned control[2]) {
  // With the generic names and two eight-digit values the text takes 53 characters; a longer one
  // would be cut short, not overrun the buffer.
  char text[96];
  std::snprintf(text, sizeof text, "%s 0x%04x, %s 0x%04x", fast_flags::control_names[0], control[0],
                fast_flags::control_names[1], control[1]);
  return text;
}

std::string entry_flags_text(unsigned found, unsigned wanted) {
  return "raised before tgamma was called (tgamma found " + tgammaf_tools::flag_names(found) +
         "; the caller's and the widening's " + tgammaf_tools::flag_names(wanted) + ")";
}

std::string entry_control_text(const unsigned found[2], const unsigned wanted[2]) {
  return "tgamma was called under another control (" + control_words_text(found) + "; the caller's " +
         control_words_text(wanted) + ")";
}

std::string entry_errno_text(int found, int wanted) {
  return "errno written before the call (tgamma found " + std::to_string(found) + "; the caller's " +
         std::to_string(wanted) + ")";
}

std::string entry_differences(const entry_state& caller, const entry_state& found, unsigned widening_flags) {
  std::string text;
  // The separator goes in only once text holds a part, so an empty result means that all three
  // comparisons matched.
  const auto add = [&text](const std::string& part) { text += text.empty() ? part : "; " + part; };
  // Equality, not a subset test: with inexact from the caller and invalid from the widening,
  // tgamma must find exactly those two.
  if (found.flags != (caller.flags | widening_flags)) add(entry_flags_text(found.flags, caller.flags | widening_flags));
  if (found.control[0] != caller.control[0] || found.control[1] != caller.control[1]) {
    add(entry_control_text(found.control, caller.control));
  }
  if (found.errno_value != caller.errno_value) add(entry_errno_text(found.errno_value, caller.errno_value));
  return text;
}

}  // namespace tgammaf_verify
