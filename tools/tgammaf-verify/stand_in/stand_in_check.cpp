// SPDX-License-Identifier: MIT
// The stand-in pass's loop. Slow and portable on purpose: <fenv.h> and errno only, one
// call at a time, so that it runs unchanged on every processor.
#include "stand_in/stand_in_check.h"

#include <fenv.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "binary32_rounding.h"
#include "fp_flags.h"
#include "hexfloat.h"
#include "stand_in/stand_in_tgamma.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::binary32_result;
using tgammaf_tools::binary64_result;
using tgammaf_tools::flag_names;
using tgammaf_tools::rounding_direction;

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

// NaNs go to the platform's own rule, since their payload and flags depend on the processor. Every
// other binary32 value fits binary64 exactly, so its widening raises nothing: 0x3f800000 becomes
// 0x3ff0000000000000.
binary64_result widening(std::uint32_t x) {
  if (tgammaf_tools::is_nan_bits(x)) return tgammaf_tools::platform_widened_nan(x);
  return {tgammaf_tools::bits_of(static_cast<double>(tgammaf_tools::binary32_from_bits(x))), 0u};
}

std::string binary64_text(std::uint64_t bits) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%016llx (%a)", static_cast<unsigned long long>(bits),
                tgammaf_tools::binary64_from_bits(bits));
  return text;
}

std::string binary32_text(std::uint32_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%08x", bits);
  return std::string(text) + " (" + tgammaf_tools::hexfloat(bits) + ")";
}

std::string mode_name(int mode) {
  for (rounding_direction d : tgammaf_tools::all_rounding_directions) {
    if (tgammaf_tools::fenv_rounding_mode(d) == mode) return tgammaf_tools::direction_name(d);
  }
  return "the mode " + std::to_string(mode);
}

// What each subset of the five flags really raises here: feraiseexcept may add inexact to
// overflow or underflow. Empty when a flag asked for is not raised.
std::optional<std::array<unsigned, 32>> raised_by_subset() {
  std::array<unsigned, 32> raised{};
  for (unsigned subset = 0; subset < 32; ++subset) {
    // Each subset starts from clear flags; otherwise one raised for an earlier subset would be
    // recorded for this one too.
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(tgammaf_tools::fenv_from_flags(subset));
    raised[subset] = tgammaf_tools::raised_flags();
    feclearexcept(FE_ALL_EXCEPT);
    // Extra flags are accepted and only missing ones end the check. Asking for overflow and
    // getting overflow with inexact passes, and the table then holds both.
    if ((raised[subset] & subset) != subset) return std::nullopt;
  }
  return raised;
}

struct observed_call {
  std::uint32_t result_bits;
  unsigned flags;
  int errno_value;
  int rounding_mode;
  unsigned calls;
  std::uint64_t argument_bits;
  int errno_at_entry;
  unsigned flags_at_entry;
  int rounding_mode_at_entry;
};

// Makes one call in a prepared environment and returns what was seen. Whatever the caller had set
// is lost: on return the direction is to nearest and no flag is raised.
observed_call call_with_stand_in(binary32_function f, std::uint32_t x, const stand_in_reply& reply, int mode,
                                 unsigned raised_before) {
  fesetround(mode);
  feclearexcept(FE_ALL_EXCEPT);
  // This must follow the clearing, or the flags meant to be there before the call would be wiped.
  feraiseexcept(tgammaf_tools::fenv_from_flags(raised_before));
  observed_call seen{};
  {
    stand_in_tgamma stand_in(reply);
    errno = errno_sentinel;
    // The volatile store keeps the compiler from dropping the result or holding it in a wider form
    // than float.
    volatile float result = f(tgammaf_tools::binary32_from_bits(x));
    // errno and the flags are read before anything else, so that later steps cannot disturb them.
    seen.errno_value = errno;
    seen.flags = tgammaf_tools::raised_flags();
    seen.rounding_mode = fegetround();
    seen.result_bits = tgammaf_tools::bits_of(static_cast<float>(result));
    seen.calls = stand_in.calls();
    seen.argument_bits = stand_in.argument_bits();
    seen.errno_at_entry = stand_in.errno_at_entry();
    seen.flags_at_entry = stand_in.flags_at_entry();
    seen.rounding_mode_at_entry = stand_in.rounding_mode_at_entry();
  }
  // Going back to nearest lets the comparisons and the text of the report run in the default
  // environment, not the one under test.
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  return seen;
}

}  // namespace

const char* stand_in_guarantee_name(stand_in_guarantee g) {
  switch (g) {
    case stand_in_guarantee::result: return "result";
    case stand_in_guarantee::flags: return "flags";
    case stand_in_guarantee::errno_value: return "errno";
    case stand_in_guarantee::rounding_direction: return "rounding direction";
    case stand_in_guarantee::one_call: return "tgamma calls";
    case stand_in_guarantee::argument: return "tgamma's argument";
  }
  return "?";
}

stand_in_outcome run_stand_in_check(binary32_function tgammaf_function) {
  stand_in_outcome outcome;
  const std::optional<std::array<unsigned, 32>> raised = raised_by_subset();
  // Without a complete table the expected flags cannot be worked out, so the outcome returns with
  // trouble set and no calls made.
  if (!raised) {
    outcome.trouble = "this platform's feraiseexcept does not raise every flag asked for";
    return outcome;
  }
  const tgammaf_tools::tininess rule = tgammaf_tools::platform_tininess();
  const std::vector<stand_in_value> values = stand_in_values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const stand_in_value& value = values[i];
    ++outcome.values_per_class[static_cast<std::size_t>(value.kind)];
    const std::uint32_t x = arguments[i % std::size(arguments)];
    const binary64_result argument = widening(x);
    // errno changes with every value and the raised flags with every fourth, so their pairs repeat
    // after 128 values. For i = 5 the reply raises subset 5 / 4 = 1 and leaves errno_values[1],
    // EDOM.
    const stand_in_reply reply{value.bits, value.wide, static_cast<unsigned>((i / std::size(errno_values)) % 32),
                               errno_values[i % std::size(errno_values)]};
    for (rounding_direction d : tgammaf_tools::all_rounding_directions) {
      // The register value's binary64 first, where there is one, and its flags with the conversion's.
      binary64_result returned{value.bits, 0u};
      if (value.wide != nullptr) returned = value.wide->as_binary64[tgammaf_tools::direction_index(d)];
      // The expected result starts from the binary64 form even for a register value, so a wide
      // value is first rounded to binary64 and then to binary32, both in direction d.
      binary32_result want = tgammaf_tools::round_binary64_to_binary32_any(returned.bits, d, rule);
      want.flags |= returned.flags | argument.flags;
      const int mode = tgammaf_tools::fenv_rounding_mode(d);
      for (unsigned before = 0; before < 32; ++before) {
        const observed_call seen = call_with_stand_in(tgammaf_function, x, reply, mode, before);
        ++outcome.calls;
        // The flags before the call and the reply's go through the table, because raising them may
        // add inexact. want.flags come from conversions and are used as they are.
        const unsigned want_flags = (*raised)[before] | (*raised)[reply.raise] | want.flags;
        std::string broken;
        // One call can break several guarantees, or the same one twice, such as flags at entry and
        // on return. The counts per guarantee can therefore add up to more than failing_calls.
        auto fail = [&](stand_in_guarantee g, const std::string& text) {
          ++outcome.failures_per_guarantee[static_cast<std::size_t>(g)];
          if (!broken.empty()) broken += "; ";
          broken += text;
        };
        if (seen.calls != 1) {
          fail(stand_in_guarantee::one_call,
               "tgamma is called once: it was called " + std::to_string(seen.calls) + " times");
        }
        if (seen.calls != 0) {
          // What tgamma is given: the widening of x, and the caller's environment as it
          // was, plus what the widening raised.
          if (seen.argument_bits != argument.bits) {
            fail(stand_in_guarantee::argument, "tgamma's argument is the widening of x: got " +
                                                   binary64_text(seen.argument_bits) + ", want " +
                                                   binary64_text(argument.bits));
          }
          const unsigned want_at_entry = (*raised)[before] | argument.flags;
          if (seen.flags_at_entry != want_at_entry) {
            fail(stand_in_guarantee::flags, "tgamma finds the caller's flags and the widening's: got " +
                                                flag_names(seen.flags_at_entry) + ", want " +
                                                flag_names(want_at_entry));
          }
          if (seen.errno_at_entry != errno_sentinel) {
            fail(stand_in_guarantee::errno_value, "tgamma finds errno as the caller left it: got " +
                                                      std::to_string(seen.errno_at_entry) + ", want " +
                                                      std::to_string(errno_sentinel));
          }
          if (seen.rounding_mode_at_entry != mode) {
            fail(stand_in_guarantee::rounding_direction,
                 "tgamma runs in the caller's rounding direction: it ran in " + mode_name(seen.rounding_mode_at_entry));
          }
        }
        // Comparing bits rather than floats tells +0 from -0 and lets NaN results be compared,
        // payload included.
        if (seen.result_bits != want.bits) {
          fail(stand_in_guarantee::result, "the result is the one rounding of tgamma's value: got " +
                                               binary32_text(seen.result_bits) + ", want " + binary32_text(want.bits));
        }
        if (seen.flags != want_flags) {
          fail(stand_in_guarantee::flags, "the flags are those raised before, tgamma's and the conversion's: got " +
                                              flag_names(seen.flags) + ", want " + flag_names(want_flags));
        }
        if (seen.errno_value != reply.errno_value) {
          fail(stand_in_guarantee::errno_value, "errno is what tgamma left: got " + std::to_string(seen.errno_value) +
                                                    ", want " + std::to_string(reply.errno_value));
        }
        if (seen.rounding_mode != mode) {
          fail(stand_in_guarantee::rounding_direction,
               "the rounding direction is never changed: it was " + mode_name(seen.rounding_mode) + " afterwards");
        }
        if (broken.empty()) continue;
        ++outcome.failing_calls;
        ++outcome.failing_calls_per_class[static_cast<std::size_t>(value.kind)];
        // Only the first failures keep their details; the counters above still take in every later
        // one.
        if (outcome.first_failures.size() < stand_in_failures_listed) {
          outcome.first_failures.push_back({x, value, returned.bits, d, before, broken});
        }
      }
    }
  }
  return outcome;
}

}  // namespace tgammaf_verify
