// SPDX-License-Identifier: MIT
// One stand-in call and its judgement: errno through the C library, the flags and the
// direction as stand_in_environment.h reads and writes as cheaply as the processor allows. The flags
// before the call are put in place from states made once, rather than cleared and raised
// anew.
#include "stand_in/stand_in_call.h"

#include <fenv.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "fp_flags.h"
#include "hexfloat.h"
#include "proof/entry_state.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::binary64_result;
using tgammaf_tools::flag_names;
using tgammaf_tools::rounding_direction;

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
  if (mode == -1) return "directions that differ between the floating-point units";
  return "the mode " + std::to_string(mode);
}

struct observed_call {
  std::uint32_t result_bits;
  unsigned flags;
  int errno_value;
  int rounding_mode;
  unsigned calls;
  std::uint64_t argument_bits;
  entry_state caller;
  entry_state entry;
};

}  // namespace

std::optional<stand_in_caller> stand_in_caller::make(const std::vector<stand_in_value>& values) {
  // What each subset of the five flags really raises here: feraiseexcept may add inexact
  // to overflow or underflow.
  std::array<unsigned, 32> raised{};
  for (unsigned subset = 0; subset < 32; ++subset) {
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(tgammaf_tools::fenv_from_flags(subset));
    raised[subset] = tgammaf_tools::raised_flags();
    feclearexcept(FE_ALL_EXCEPT);
    if ((raised[subset] & subset) != subset) return std::nullopt;
  }
  return stand_in_caller(values, raised);
}

stand_in_caller::stand_in_caller(const std::vector<stand_in_value>& values, const std::array<unsigned, 32>& raised)
    : values_(&values), expected_(values.size()), raised_(raised) {
  for (unsigned subset = 0; subset < 32; ++subset) prepared_[subset] = stand_in_environment::prepare(raised[subset]);
  const tgammaf_tools::tininess rule = tgammaf_tools::platform_tininess();
  for (std::size_t v = 0; v < values.size(); ++v) {
    for (rounding_direction d : tgammaf_tools::all_rounding_directions) {
      // The register value's binary64 first, where there is one, and its flags with the conversion's.
      binary64_result returned{values[v].bits, 0u};
      if (values[v].wide != nullptr) returned = values[v].wide->as_binary64[tgammaf_tools::direction_index(d)];
      tgammaf_tools::binary32_result want = tgammaf_tools::round_binary64_to_binary32_any(returned.bits, d, rule);
      want.flags |= returned.flags;
      expected_[v][tgammaf_tools::direction_index(d)] = {returned.bits, want};
    }
  }
}

void stand_in_caller::check(binary32_function f, const stand_in_call& call, rounding_direction d, std::uint64_t order,
                            stand_in_outcome& into) const {
  const stand_in_value& value = (*values_)[call.value];
  const stand_in_reply reply{value.bits, value.wide, call.reply_raise, call.reply_errno};
  const int mode = tgammaf_tools::fenv_rounding_mode(d);
  stand_in_environment::set(prepared_[call.raised_before]);
  observed_call seen{};
  {
    stand_in_tgamma stand_in(reply);
    errno = call.errno_before;
    // The caller's state as the call starts, which tgamma must find, but for what
    // widening the argument raises.
    seen.caller = read_entry_state();
    volatile float result = f(tgammaf_tools::binary32_from_bits(call.x));
    seen.errno_value = errno;
    seen.flags = stand_in_environment::raised();
    seen.rounding_mode = stand_in_environment::rounding_mode();
    seen.result_bits = tgammaf_tools::bits_of(static_cast<float>(result));
    seen.calls = stand_in.calls();
    seen.argument_bits = stand_in.argument_bits();
    seen.entry = stand_in.entry();
  }
  // A tgammaf that left another direction must not change what the next call runs in.
  if (seen.rounding_mode != mode) fesetround(mode);
  ++into.calls;
  ++into.calls_per_class[static_cast<std::size_t>(value.kind)];
  const expected& e = expected_[call.value][tgammaf_tools::direction_index(d)];
  const binary64_result argument = widening(call.x);
  const unsigned want_flags = raised_[call.raised_before] | raised_[reply.raise] | e.want.flags | argument.flags;
  const std::string entry =
      seen.calls == 0 ? std::string() : entry_differences(seen.caller, seen.entry, argument.flags);
  const bool held = seen.calls == 1 && seen.argument_bits == argument.bits && entry.empty() &&
                    seen.result_bits == e.want.bits && seen.flags == want_flags &&
                    seen.errno_value == reply.errno_value && seen.rounding_mode == mode;
  if (held) return;
  std::string broken;
  auto fail = [&](stand_in_guarantee g, const std::string& text) {
    ++into.failures_per_guarantee[static_cast<std::size_t>(g)];
    if (!broken.empty()) broken += "; ";
    broken += text;
  };
  if (seen.calls != 1) {
    fail(stand_in_guarantee::one_call, "tgamma is called once: it was called " + std::to_string(seen.calls) + " times");
  }
  if (seen.calls != 0) {
    // What tgamma is given: the widening of x, and the caller's environment as it was,
    // plus what the widening raised.
    if (seen.argument_bits != argument.bits) {
      fail(stand_in_guarantee::argument, "tgamma's argument is the widening of x: got " +
                                             binary64_text(seen.argument_bits) + ", want " +
                                             binary64_text(argument.bits));
    }
    // What tgamma finds on entry: the flags, every control bit and errno as the caller
    // had them, plus what the widening raised.
    if (!entry.empty()) fail(stand_in_guarantee::entry, "tgamma finds the caller's state: " + entry);
  }
  if (seen.result_bits != e.want.bits) {
    fail(stand_in_guarantee::result, "the result is the one rounding of tgamma's value: got " +
                                         binary32_text(seen.result_bits) + ", want " + binary32_text(e.want.bits));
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
  ++into.failing_calls;
  ++into.failing_calls_per_class[static_cast<std::size_t>(value.kind)];
  into.note_failure({call.x, value, e.returned, d, call.raised_before, broken, order});
}

}  // namespace tgammaf_verify
