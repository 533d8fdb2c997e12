// SPDX-License-Identifier: MIT
// Exception flag bit sets and their <fenv.h> counterparts.
#include "fp_flags.h"

#include <fenv.h>

namespace tgammaf_tools {
namespace {

// Translates between the tools' own flag bits and the platform's FE_* bits through one table,
// which also supplies the printed names. Both directions and flag_names walk that table, so its
// order fixes the order of the names, and a bit without an entry is dropped silently.
struct flag_mapping {
  unsigned flag;
  int fe_bit;
  const char* name;
};

constexpr flag_mapping flag_mappings[] = {
    {flag_invalid, FE_INVALID, "invalid"},    {flag_divbyzero, FE_DIVBYZERO, "divbyzero"},
    {flag_overflow, FE_OVERFLOW, "overflow"}, {flag_underflow, FE_UNDERFLOW, "underflow"},
    {flag_inexact, FE_INEXACT, "inexact"},
};

}  // namespace

unsigned flags_from_fenv(int fe_bits) {
  unsigned flags = 0;
  for (const auto& m : flag_mappings) {
    if ((fe_bits & m.fe_bit) != 0) flags |= m.flag;
  }
  return flags;
}

int fenv_from_flags(unsigned flags) {
  int fe_bits = 0;
  for (const auto& m : flag_mappings) {
    if ((flags & m.flag) != 0) fe_bits |= m.fe_bit;
  }
  return fe_bits;
}

// Only tests the flags; they stay raised for later calls.
unsigned raised_flags() { return flags_from_fenv(fetestexcept(FE_ALL_EXCEPT)); }

std::string flag_names(unsigned flags) {
  std::string names;
  for (const auto& m : flag_mappings) {
    if ((flags & m.flag) == 0) continue;
    if (!names.empty()) names += ' ';
    names += m.name;
  }
  return names.empty() ? "none" : names;
}

}  // namespace tgammaf_tools
