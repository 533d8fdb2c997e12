// SPDX-License-Identifier: MIT
// A stand-in for tgamma, defined by the test program: it records each call and returns
// what the test asks for, so the conversion in tgammaf can be checked on its own.
#pragma once

#include <cstdint>

namespace tgammaf_tests {

struct tgamma_stand_in_script {
  std::uint64_t result_bits = 0;
  int raise_fe_flags = 0;  // FE_* flags to raise before returning
  bool set_errno = false;
  int errno_value = 0;
};

struct tgamma_stand_in_record {
  int calls = 0;
  std::uint64_t argument_bits = 0;
};

// Replaces the script and clears the record.
void script_tgamma(const tgamma_stand_in_script& script);
const tgamma_stand_in_record& tgamma_record();

}  // namespace tgammaf_tests
