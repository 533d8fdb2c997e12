// SPDX-License-Identifier: MIT
// Printing the sweep's findings.
#include "reports/sweep_report.h"

#include <cinttypes>
#include <cstdio>

#include "binary32_rounding.h"
#include "fp_flags.h"
#include "hexfloat.h"
#include "proof/entry_state.h"
#include "ulp_error_text.h"

namespace tgammaf_verify {

using tgammaf_tools::hexfloat;

// Prints the totals, then one line for each of the first limit ranges, then a closing count when
// ranges are left over.
void print_runs(const char* title, const input_sequence& inputs, const failure_runs& found, bool with_flags,
                std::size_t limit) {
  const std::vector<failure_run> runs = found.runs();
  std::printf("%s: %" PRIu64 " input(s) in %zu%s range(s)\n", title, found.count(), runs.size(),
              found.truncated() ? " (or more: listing truncated to the lowest in each direction)" : "");
  std::size_t shown = 0;
  for (const failure_run& r : runs) {
    // The test comes before the range is printed, so with 12 ranges and a limit of 10 the eleventh
    // turn prints "2 more range(s)" and stops; with exactly 10 the loop ends without that line.
    if (shown++ == limit) {
      std::printf("  ... %zu more range(s)\n", runs.size() - limit);
      break;
    }
    // A range is kept as positions in the input sequence, so input() turns its two ends into bit
    // patterns. Its size is counted in positions, both ends included: indices 5 to 7 are 3 inputs,
    // however far apart their bits lie.
    const std::uint32_t a = inputs.input(r.first_index);
    const std::uint32_t b = inputs.input(r.last_index);
    std::printf("  %-7s 0x%08x..0x%08x (%s..%s) %" PRIu64 " input(s); first: got 0x%08x",
                tgammaf_tools::direction_name(r.direction), a, b, hexfloat(a).c_str(), hexfloat(b).c_str(),
                r.last_index - r.first_index + 1, r.got);
    if (with_flags) std::printf(" [%s]", tgammaf_tools::flag_names(r.got_flags).c_str());
    std::printf(", want 0x%08x", r.want);
    if (with_flags) std::printf(" [%s]", tgammaf_tools::flag_names(r.want_flags).c_str());
    if (with_flags && r.tgamma_calls != 1) std::printf("; tgamma called %" PRIu64 " times", r.tgamma_calls);
    if (with_flags) std::printf("; broken: %s", broken_guarantees(r).c_str());
    std::printf("\n");
  }
}

// Each broken bit adds its phrase in a fixed order. A block-wide run has no single call to quote,
// so the phrases for the result, flags, control and passes are dropped or worded without per-call
// values.
std::string broken_guarantees(const failure_run& r) {
  std::string text;
  char part[160];
  // The separator goes in only once text holds a phrase. The argument is copied into text at once,
  // so part can be reused for the next phrase.
  const auto add = [&text](const std::string& what) { text += text.empty() ? what : "; " + what; };
  // In a block-wide run got_flags and want_flags hold what the first and the second pass raised,
  // not a call's flags against the expected ones, so the per-call phrases below are skipped for
  // it.
  if (r.block_wide) {
    std::snprintf(part, sizeof part,
                  "flags raised where the first pass's per-call reads do not look [%s], in the second [%s]",
                  tgammaf_tools::flag_names(r.got_flags).c_str(), tgammaf_tools::flag_names(r.want_flags).c_str());
    add(part);
  }
  if (!r.block_wide && (r.broken & broke_result) != 0) add("the result");
  if (!r.block_wide && (r.broken & broke_flags) != 0) {
    add("the flags (raised before the call: " + tgammaf_tools::flag_names(r.caller_flags) + ")");
  }
  if ((r.broken & broke_tgamma_calls) != 0) add("one tgamma call");
  if ((r.broken & broke_control) != 0) {
    if (r.block_wide) {
      add("the rounding direction: the control changed where the first pass's per-call reads do not look");
    } else {
      std::snprintf(part, sizeof part, "the rounding direction: control 0x%x after the call, 0x%x before",
                    r.got_control, r.want_control);
      add(part);
    }
  }
  if ((r.broken & broke_entry_flags) != 0) add(entry_flags_text(r.got_entry_flags, r.want_entry_flags));
  if ((r.broken & broke_entry_control) != 0) add(entry_control_text(r.got_entry_control, r.want_entry_control));
  if ((r.broken & broke_entry_errno) != 0) add(entry_errno_text(r.errno_on_entry, r.errno_set));
  if ((r.broken & broke_errno) != 0) {
    // The phrase needs two different numbers to show: 0 after the call and 34 left by tgamma give
    // "errno: 0 after the call, 34 as tgamma left it".
    if (r.errno_after != r.errno_left) {
      std::snprintf(part, sizeof part, "errno: %d after the call, %d as tgamma left it", r.errno_after, r.errno_left);
      add(part);
    }
  }
  if ((r.broken & broke_between_passes) != 0) {
    if (r.block_wide) {
      std::snprintf(part, sizeof part, "the block's two passes differ: the function keeps state");
    } else {
      std::snprintf(part, sizeof part, "the block's two passes differ (0x%08x, then 0x%08x): the function keeps state",
                    r.pass_results[0], r.pass_results[1]);
    }
    add(part);
  }
  // Comes last because it tells where the failure was seen and is no guarantee itself.
  if ((r.broken & broke_in_the_first_pass) != 0) add("seen in the first pass");
  return text;
}

// stats is indexed by direction_index, not by position in directions, so the slot of a direction
// that is not listed is ignored.
void print_accuracy(const char* who, const std::vector<tgammaf_tools::rounding_direction>& directions,
                    const std::array<direction_stats, 4>& stats) {
  for (auto d : directions) {
    const direction_stats& st = stats[direction_index(d)];
    const bool nearest = d == tgammaf_tools::rounding_direction::to_nearest;
    // When the largest error is only a bound there is no measured figure to print, and the text
    // gives the limit a correctly rounded result keeps: half an ulp to nearest, under one ulp in a
    // directed rounding.
    const std::string error = !st.max_error_is_the_bound ? tgammaf_tools::ulp_error_text(st.max_error) + " ulp"
                              : nearest                  ? std::string("at most 0.5 ulp")
                                                         : std::string("below 1 ulp");
    std::printf("%s %-7s: %" PRIu64 " of %" PRIu64 " correctly rounded (%" PRIu64
                " not); largest error %s at "
                "0x%08x (%s%s); %" PRIu64 " MPFR calls",
                who, tgammaf_tools::direction_name(d), st.correctly_rounded, st.checked,
                st.checked - st.correctly_rounded, error.c_str(), st.max_error_input,
                hexfloat(st.max_error_input).c_str(), st.max_error_is_a_miss ? ", not correctly rounded" : "",
                st.mpfr_calls);
    // check_block_rigorously leaves these results out of checked, so they are reported apart and
    // do not count as misses.
    if (st.failing_the_proof != 0) {
      std::printf("; %" PRIu64 " results that fail the proof not judged", st.failing_the_proof);
    }
    std::printf("\n");
  }
}

}  // namespace tgammaf_verify
