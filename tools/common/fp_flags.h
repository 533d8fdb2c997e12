// SPDX-License-Identifier: MIT
// Exception flags as a platform-independent bit set, and their names.
#pragma once

#include <string>

namespace tgammaf_tools {

enum fp_flag : unsigned {
  flag_invalid = 1u << 0,
  flag_divbyzero = 1u << 1,
  flag_overflow = 1u << 2,
  flag_underflow = 1u << 3,
  flag_inexact = 1u << 4,
};
constexpr unsigned all_fp_flags = 0x1fu;

// Translations to and from the <fenv.h> FE_* bits of this platform.
unsigned flags_from_fenv(int fe_bits);
int fenv_from_flags(unsigned flags);

// The raised flags of the calling thread, as a bit set.
unsigned raised_flags();

// "invalid divbyzero overflow underflow inexact" order, space separated; "none" when empty.
std::string flag_names(unsigned flags);

}  // namespace tgammaf_tools
