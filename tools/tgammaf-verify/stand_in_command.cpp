// SPDX-License-Identifier: MIT
// The stand-in command: the tgammaf under test reaches the verifier's tgamma, which
// returns values chosen to probe the conversion rather than Gamma. What holds here holds
// for any tgamma the link could bind, not only for this platform's.
#include "stand_in_command.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "exit_status.h"
#include "files/checked_output.h"
#include "fp_flags.h"
#include "hexfloat.h"
#include "proof/tgammaf_under_test.h"
#include "stand_in/stand_in_check.h"
#include "stand_in/stand_in_sweep.h"

namespace tgammaf_verify {
namespace {

// Hands the loaded tgammaf to run_stand_in_check and turns the outcome into a report, a verdict
// and an exit status. Trouble ends the run before any table is printed, since its counts would
// mean nothing. Otherwise the counts per value class come first, then those per guarantee, then
// the listed failures. The text helpers put one failure on one line, for both the list and the
// verdict.
std::string value_text(const stand_in_failure& f) {
  char text[96];
  std::snprintf(text, sizeof text, "0x%016llx (%a)", static_cast<unsigned long long>(f.value_as_binary64),
                tgammaf_tools::binary64_from_bits(f.value_as_binary64));
  // A register value leaves its own bits field unused, so the number shown is value_as_binary64,
  // which depends on the rounding direction; the register's text goes in front of it.
  if (f.value.wide == nullptr) return text;
  return f.value.wide->text + ", stored as binary64 " + text;
}

std::string failure_text(const stand_in_failure& f) {
  char x_text[16];
  std::snprintf(x_text, sizeof x_text, "0x%08x", f.x_bits);
  return std::string("x ") + x_text + " (" + tgammaf_tools::hexfloat(f.x_bits) + "), tgamma " + value_text(f) + " [" +
         value_class_name(f.value.kind) + "], " + tgammaf_tools::direction_name(f.direction) +
         ", raised before: " + tgammaf_tools::flag_names(f.raised_before) + ": " + f.broken;
}

// The counts and failures of either form, and the verdict; returns the exit status.
int report_stand_in(const stand_in_outcome& outcome, const stand_in_sweep_outcome* sweep, double seconds) {
  if (!outcome.trouble.empty()) {
    require_standard_output();
    std::fprintf(stderr, "tgammaf-verify: --stand-in: %s, so nothing was checked\n", outcome.trouble.c_str());
    return exit_trouble;
  }
  if (sweep == nullptr) {
    std::printf("stand-in values, each in 4 directions under each of the 32 sets of flags raised before:\n");
  } else {
    std::printf(
        "stand-in values, one for each input and direction, with the flags raised before, errno and the "
        "stand-in's flags and errno, chosen by a fixed mix of x and the direction:\n");
  }
  std::uint64_t total = 0;
  for (std::size_t c = 0; c < value_class_count; ++c) {
    std::printf("  %-20s %6llu values, ", value_class_name(static_cast<value_class>(c)),
                static_cast<unsigned long long>(outcome.values_per_class[c]));
    if (sweep != nullptr) {
      std::printf("%llu calls, x in %zu of the %zu binades in every direction, ",
                  static_cast<unsigned long long>(outcome.calls_per_class[c]), sweep->binades_met_per_class[c],
                  sweep->binades_with_inputs);
    }
    std::printf("%llu failing calls\n", static_cast<unsigned long long>(outcome.failing_calls_per_class[c]));
    total += outcome.values_per_class[c];
  }
  std::printf("  %-20s %6llu values, %llu calls of tgammaf in %.2f s\n", "total",
              static_cast<unsigned long long>(total), static_cast<unsigned long long>(outcome.calls), seconds);
  std::printf("failing calls: %llu (", static_cast<unsigned long long>(outcome.failing_calls));
  for (std::size_t g = 0; g < stand_in_guarantee_count; ++g) {
    std::printf("%s%s %llu", g == 0 ? "" : ", ", stand_in_guarantee_name(static_cast<stand_in_guarantee>(g)),
                static_cast<unsigned long long>(outcome.failures_per_guarantee[g]));
  }
  std::printf(")\n");
  for (const stand_in_failure& f : outcome.first_failures) std::printf("  FAILED %s\n", failure_text(f).c_str());
  if (outcome.failing_calls > outcome.first_failures.size()) {
    std::printf("  ... and %llu more\n",
                static_cast<unsigned long long>(outcome.failing_calls - outcome.first_failures.size()));
  }
  if (outcome.failing_calls != 0) {
    std::printf("verdict: MISMATCH under the stand-in: %s\n", failure_text(outcome.first_failures.front()).c_str());
  } else {
    std::printf("verdict: right for any tgamma, not only this platform's\n");
  }
  require_standard_output();
  return outcome.failing_calls != 0 ? exit_mismatch : exit_holds;
}

}  // namespace

int run_stand_in(const options& o) {
  const tgammaf_under_test under_test = load_tgammaf_under_test(o.library.value_or(""));
  std::printf("tgammaf-verify --stand-in%s: checking %s (%s), whose tgamma is the verifier's stand-in\n",
              o.every_argument ? " --every-argument" : "", under_test.name.c_str(), under_test.label.c_str());
  std::fputs(under_test.own_data_report.c_str(), stdout);
  if (!o.every_argument) {
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const stand_in_outcome outcome = run_stand_in_check(under_test.function);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report_stand_in(outcome, nullptr, seconds);
  }
  const input_sequence inputs(o.from, o.to, o.stride);
  std::printf("inputs: 0x%08x to 0x%08x, stride %llu: %llu inputs, each in the 4 directions, on %u thread%s\n", o.from,
              o.to, static_cast<unsigned long long>(o.stride), static_cast<unsigned long long>(inputs.total()),
              o.threads, o.threads == 1 ? "" : "s");
  std::fflush(stdout);
  const stand_in_sweep_outcome outcome = run_stand_in_sweep(under_test.function, inputs, o.threads);
  std::printf("stand-in: %.2f s (%.2f processor s)\n", outcome.took.wall_seconds, outcome.took.cpu_seconds);
  return report_stand_in(outcome.calls, &outcome, outcome.took.wall_seconds);
}

}  // namespace tgammaf_verify
