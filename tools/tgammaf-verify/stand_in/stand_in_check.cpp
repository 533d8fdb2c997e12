// SPDX-License-Identifier: MIT
// The stand-in pass's quick form: every value once with an argument taken in turn from a
// few, in each direction under each of the 32 sets of flags raised before the call.
#include "stand_in/stand_in_check.h"

#include <fenv.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>

#include "stand_in/stand_in_call.h"

namespace tgammaf_verify {
namespace {

// The arguments, taken in turn: widening must keep signed zeros, subnormals, infinities
// and NaN payloads, and quiet a signalling NaN as this processor does.
constexpr std::uint32_t arguments[] = {
    0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x007fffffu, 0x80400000u, 0x00800000u,
    0x3f800000u, 0xbfc00000u, 0x7f7fffffu, 0xff7fffffu, 0x7f800000u, 0xff800000u, 0x7fc00000u,
    0xffc00001u, 0x7fa00005u, 0xff800001u, 0x7fffffffu, 0x41200000u, 0xc1b80000u, 0x3a83126fu,
};

// What errno the stand-in leaves, in turn; the sentinel set before each call is none of them.
constexpr int errno_values[] = {0, EDOM, ERANGE, 4242};
constexpr int errno_sentinel = 24158;

}  // namespace

const char* stand_in_guarantee_name(stand_in_guarantee g) {
  switch (g) {
    case stand_in_guarantee::result: return "result";
    case stand_in_guarantee::flags: return "flags";
    case stand_in_guarantee::errno_value: return "errno";
    case stand_in_guarantee::rounding_direction: return "rounding direction";
    case stand_in_guarantee::one_call: return "tgamma calls";
    case stand_in_guarantee::argument: return "tgamma's argument";
    case stand_in_guarantee::entry: return "tgamma's entry";
  }
  return "?";
}

void stand_in_outcome::note_failure(stand_in_failure f) {
  const auto later = [](const stand_in_failure& a, const stand_in_failure& b) { return a.order < b.order; };
  if (first_failures.size() == stand_in_failures_listed) {
    if (!later(f, first_failures.back())) return;
    first_failures.pop_back();
  }
  first_failures.insert(std::upper_bound(first_failures.begin(), first_failures.end(), f, later), std::move(f));
}

void stand_in_outcome::merge(const stand_in_outcome& other) {
  for (std::size_t c = 0; c < value_class_count; ++c) {
    calls_per_class[c] += other.calls_per_class[c];
    failing_calls_per_class[c] += other.failing_calls_per_class[c];
  }
  for (std::size_t g = 0; g < stand_in_guarantee_count; ++g)
    failures_per_guarantee[g] += other.failures_per_guarantee[g];
  calls += other.calls;
  failing_calls += other.failing_calls;
  for (const stand_in_failure& f : other.first_failures) note_failure(f);
  if (trouble.empty()) trouble = other.trouble;
}

stand_in_outcome run_stand_in_check(binary32_function tgammaf_function) {
  stand_in_outcome outcome;
  const std::vector<stand_in_value> values = stand_in_values();
  const std::optional<stand_in_caller> caller = stand_in_caller::make(values);
  if (!caller) {
    outcome.trouble = "this platform's feraiseexcept does not raise every flag asked for";
    return outcome;
  }
  std::uint64_t order = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    ++outcome.values_per_class[static_cast<std::size_t>(values[i].kind)];
    const std::uint32_t x = arguments[i % std::size(arguments)];
    const auto first_reply_raise = static_cast<unsigned>(i / std::size(errno_values));
    const int reply_errno = errno_values[i % std::size(errno_values)];
    for (tgammaf_tools::rounding_direction d : tgammaf_tools::all_rounding_directions) {
      fesetround(tgammaf_tools::fenv_rounding_mode(d));
      // The stand-in's flags go round with the caller's, so that every value meets each
      // set of each, and each flag raised by neither, by one and by both: an infinity
      // whose stand-in always raised overflow would hide a conversion that raises it.
      // Each of the stand-in's flags follows another of the caller's.
      for (unsigned before = 0; before < 32; ++before) {
        const unsigned reply_raise = (first_reply_raise ^ ((before << 1) | (before >> 4))) % 32;
        caller->check(tgammaf_function, {x, i, before, errno_sentinel, reply_raise, reply_errno}, d, order++, outcome);
      }
    }
  }
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  return outcome;
}

}  // namespace tgammaf_verify
