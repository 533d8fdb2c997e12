// SPDX-License-Identifier: MIT
// Where the return register holds a binary64 exactly, the stand-in returns its value as
// any function returns a double.
#include <cstring>

#include "binary32_rounding.h"
#include "stand_in/stand_in_tgamma.h"

extern "C" double tgammaf_verify_stand_in_answer(const double* argument) noexcept {
  using namespace tgammaf_verify;
  std::uint64_t argument_bits;
  std::memcpy(&argument_bits, argument, sizeof argument_bits);
  return tgammaf_tools::binary64_from_bits(active_stand_in->answer_call(argument_bits).value_bits);
}
