// SPDX-License-Identifier: MIT
// The sweep: outputs opened first, then the check of tgammaf (with the baseline beside it),
// the report, the platform's tgammaf, and the verdict.
#include "sweep_command.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "accuracy/gamma_oracle.h"
#include "binary32_rounding.h"
#include "exit_status.h"
#include "files/checked_output.h"
#include "files/dump_header.h"
#include "files/list_file.h"
#include "files/result_digest.h"
#include "files/result_dump.h"
#include "files/ulp_plot.h"
#include "hexfloat.h"
#include "modes/mode_pass.h"
#include "proof/conversion_check.h"
#include "proof/tgammaf_under_test.h"
#include "reports/rigorous_report.h"
#include "reports/sweep_report.h"
#include "startup_environment.h"
#include "sweep/baseline_pass.h"

namespace tgammaf_verify {
namespace {

// Ours are few: past this many ranges in a direction the run fails. The platform's
// tgammaf misses billions: only the lowest are kept.
constexpr std::size_t our_run_limit = std::size_t{1} << 20;
constexpr std::size_t platform_run_limit = 4096;
// The report lists the lowest 50 mismatches and counts them all: more kept would only
// fill memory, gigabytes of it for a build wrong on every other input.
constexpr std::size_t mismatch_run_limit = 4096;

// With `baseline` (one per worker), each block is first run through plain tgamma, and
// both are timed.
sweep_findings check_all(const sweep_driver& driver, const char* what, const block_check& check, std::size_t limit,
                         sweep_time& took, const run_starts* miss_starts = nullptr,
                         std::vector<interleaved_time>* baseline = nullptr) {
  // The cap on mismatches never exceeds the caller's own limit: 1048576 gives 4096 here, and the
  // platform's 4096 stays 4096.
  const std::size_t mismatch_limit = std::min(limit, mismatch_run_limit);
  // Each worker writes only to the findings and the scratch vector at its own index, so the blocks
  // need no lock. Both vectors are sized by the driver's thread count, and the worker number
  // passed to the lambda must stay below it.
  std::vector<sweep_findings> per_worker(driver.threads(), sweep_findings(mismatch_limit, limit, miss_starts));
  std::vector<std::vector<std::uint32_t>> scratch(driver.threads());
  // Gives the results of plain tgamma a use. Nothing reads the sum and nothing depends on the
  // order of the additions, so relaxed ordering is enough.
  std::atomic<std::uint64_t> checksum{0};
  took = driver.run(what, [&](unsigned worker, const block_span& span) {
    const auto checked = [&] { check_block(check, span, per_worker[worker], scratch[worker]); };
    // Without a baseline the block goes straight to the check. With one, time_block gets both
    // halves as callables, so the two are timed on the same block by the same worker.
    if (baseline == nullptr) {
      checked();
      return;
    }
    const auto plain = [&] {
      checksum.fetch_add(plain_tgamma_block(check.inputs, check.directions, span), std::memory_order_relaxed);
    };
    (*baseline)[worker].time_block(plain, checked);
  });
  // The total takes the same limits and starts as the workers' findings, and it is filled only
  // once the driver's run has returned.
  sweep_findings total(mismatch_limit, limit, miss_starts);
  for (sweep_findings& f : per_worker) total.merge_from(f);
  return total;
}

}  // namespace

// A failure found by a pass is kept in a flag instead of ending the run, so one run reports all
// that went wrong. The flags become the verdict line and the exit status only at the end.
int run_sweep(const options& o) {
  // Everything that can be refused is refused before the sweep.
  // The readers and writers below take "" for a file not given.
  const tgammaf_under_test ours = load_tgammaf_under_test(o.library.value_or(""));
  // The optional keeps "no list given" apart from an empty list: an empty list is still compared,
  // and then expects no input to be missed.
  const std::optional<std::vector<listed_range>> expected =
      o.expected_list ? std::optional(read_list(*o.expected_list)) : std::nullopt;
  const input_sequence inputs(o.from, o.to, o.stride);
  // Passed by address to the check further down, so it has to live as long as that pass. With no
  // expected list it is empty, but the pointer is still not null.
  const run_starts listed_starts = expected ? listed_run_starts(inputs, *expected) : run_starts{};
  output_file list_out, plot_out;
  list_out.open(o.write_list.value_or(""), "list");
  plot_out.open(o.plot.value_or(""), "plot");
  result_dump dump(o.dump.value_or(""), dump_header{o.from, o.to, o.stride, o.directions});
  digest_table digests(o.digest.value_or(""));
  // The plot needs the platform's function as well, so it is loaded for --plot even when no
  // platform pass is asked for. Otherwise it stays null and is not used.
  const binary32_function platform = (o.platform || o.plot) ? platform_tgammaf() : nullptr;

  const sweep_driver driver(inputs, o.threads, o.directions.size());
  std::printf("tgammaf-verify: 0x%08x..0x%08x stride %" PRIu64 ": %" PRIu64 " inputs x %zu direction(s), %u threads\n",
              o.from, o.to, o.stride, inputs.total(), o.directions.size(), o.threads);
  if (o.library) {
    std::printf("checking the %s%s\nloaded from %s\n", ours.name.c_str(),
                ours.calls_tgamma ? "" : ": it never calls tgamma, so only its accuracy is checked, not the proof",
                ours.loaded_from.c_str());
    std::printf("symbol version: %s\n",
                ours.version.empty() ? "none (tgammaf is unversioned)"
                                     : ("tgammaf@@" + ours.version + ", the default that programs bind").c_str());
    std::fputs(ours.own_data_report.c_str(), stdout);
  }
  std::printf("tininess: %s rounding; ",
              tgammaf_tools::platform_tininess() == tgammaf_tools::tininess::after_rounding ? "after" : "before");
  if (o.rigorous) {
    std::printf("accuracy: %s\n", rigorous_method_description());
  } else if (o.accuracy) {
    std::printf("accuracy margin: %" PRIu64 " binary64 ulps of tgamma\n", tgamma_error_margin_ulps);
  } else {
    std::printf("accuracy: not checked\n");
  }
  require_standard_output();

  // The fields are filled by position, so their order must match block_check. For a tgammaf that
  // never calls tgamma the fourth field is false and the error of a miss is estimated, not exact.
  // A null dump or digest pointer stands for an output that was not requested.
  const block_check check{inputs,
                          o.directions,
                          ours.function,
                          ours.calls_tgamma,
                          o.accuracy,
                          ours.calls_tgamma ? miss_error::exact : miss_error::estimated,
                          dump.enabled() ? &dump : nullptr,
                          digests.enabled() ? &digests : nullptr,
                          o.rigorous};
  sweep_time took;
  // One entry for each of the driver's workers, as check_all indexes it by worker number. It is
  // empty when no baseline was asked for, and check_all then gets null instead of its address.
  std::vector<interleaved_time> baseline(o.baseline ? driver.threads() : 0);
  sweep_findings total = check_all(driver, o.rigorous ? "tgammaf, rigorous" : "tgammaf", check, our_run_limit, took,
                                   &listed_starts, o.baseline ? &baseline : nullptr);
  std::printf("tgammaf: %.2f s (%.2f processor s)\n", took.wall_seconds, took.cpu_seconds);
  // These seconds are added up over the workers, so with several threads they can exceed the
  // elapsed time printed above. The ratio divides the check by the plain run: 25 s against 10 s
  // prints 2.500. The pass under the caller's modes comes later and is not part of it.
  if (o.baseline) {
    const sweep_time plain = summed_over_workers(baseline, &interleaved_time::plain);
    const sweep_time checked = summed_over_workers(baseline, &interleaved_time::checked);
    std::printf(
        "of which plain tgamma, block by block before each check: %.2f s (%.2f processor s); "
        "the check: %.2f s (%.2f processor s)\n",
        plain.wall_seconds, plain.cpu_seconds, checked.wall_seconds, checked.cpu_seconds);
    std::printf("cost ratio (%s) / plain tgamma: %.3f (in processor time: %.3f)\n",
                !ours.calls_tgamma ? (o.rigorous ? "rigorous accuracy" : "accuracy")
                : o.accuracy       ? (o.rigorous ? "proof + rigorous accuracy" : "proof + accuracy")
                                   : "proof",
                checked.wall_seconds / plain.wall_seconds, checked.cpu_seconds / plain.cpu_seconds);
  }

  // The proof again under each of the caller's modes that the processor has, block by block.
  mode_findings modes;
  // Run only when there is a call of tgamma to prove something about. Otherwise modes keeps its
  // initial value through to the verdict.
  if (ours.calls_tgamma) {
    sweep_time modes_took;
    modes = check_caller_modes(driver, inputs, o.directions, ours.function, modes_took);
    print_mode_report(stdout, modes, modes_took);
  }

  bool proof_holds = true;
  bool list_holds = true;
  bool outputs_written = dump.finish();
  // The call stands to the left of && so that the digests are written even when the dump has
  // already failed. The other way round, a false outputs_written would skip it. The list and the
  // plot below follow the same order.
  outputs_written = digests.write_and_finish() && outputs_written;
  // At most 50 mismatches are printed, but the proof is judged by the count, which also covers
  // those not kept.
  if (ours.calls_tgamma) {
    print_runs("conversion mismatches", inputs, total.mismatches, true, 50);
    proof_holds = total.mismatches.count() == 0;
  }
  bool rigorous_holds = true;
  if (o.rigorous) {
    print_rigorous_report(stdout, total.rigorous, o.directions);
    rigorous_holds = total.rigorous.holds();
  }
  if (o.accuracy) {
    print_accuracy(ours.label.c_str(), o.directions, total.stats);
    print_runs(("not correctly rounded (" + ours.label + ")").c_str(), inputs, total.not_correctly_rounded, false, 20);
    // A truncated listing cannot stand for the whole set, so it counts as a failure even when
    // there is no expected list to compare with.
    if (total.not_correctly_rounded.truncated()) {
      std::printf("too many inputs not correctly rounded to list them all\n");
      list_holds = false;
    }
    if (list_out.is_open()) {
      write_list(list_out, inputs, total.not_correctly_rounded,
                 o.rigorous ? rigorous_method_description()
                            : "within 1024 binary64 ulps of tgamma's value, MPFR near rounding boundaries");
      outputs_written = list_out.finish() && outputs_written;
    }
    // Success leaves list_holds as it is, so a match here does not cancel a truncation found just
    // above.
    if (expected) {
      if (matches_list(inputs, o.directions, total.not_correctly_rounded, *expected)) {
        std::printf("the list of inputs not correctly rounded holds\n");
      } else {
        list_holds = false;
      }
    }
  }

  if (o.platform) {
    // No proof, dump or digests for the platform's function: the output files hold results of the
    // checked tgammaf only. The last field, rigorous, is left to its default.
    const block_check platform_check{inputs, o.directions,          platform, false,
                                     true,   miss_error::estimated, nullptr,  nullptr};
    sweep_time platform_took;
    // These findings are printed and nothing more. Neither the misses nor a truncated listing
    // touches the flags behind the verdict and the exit status.
    sweep_findings theirs = check_all(driver, "platform tgammaf", platform_check, platform_run_limit, platform_took);
    std::printf("platform pass: %.2f s (%.2f processor s)\n", platform_took.wall_seconds, platform_took.cpu_seconds);
    print_accuracy("platform", o.directions, theirs.stats);
    print_runs("not correctly rounded (platform)", inputs, theirs.not_correctly_rounded, false, 10);
  }
  if (plot_out.is_open()) {
    const plot_counts plotted = write_plot(plot_out, ours.function, platform);
    std::printf("plot: %" PRIu64 " of %" PRIu64 " sampled inputs written, %" PRIu64
                " left out (an error that is infinite or beyond 1e6 ulps); the plot samples (-40, 36) on its own, "
                "whatever --from, --to and --stride say\n",
                plotted.written, plotted.sampled, plotted.sampled - plotted.written);
    outputs_written = plot_out.finish() && outputs_written;
  }

  // Whatever ran tgammaf on this thread (the check that it calls tgamma, the platform
  // pass, the plot) must have left the control as a program starts.
  const std::string changed = tgammaf_tools::control_departure_from_default_environment();

  // What was checked, and what failed.
  std::string verdict;
  // This case has to come first: without a call of tgamma, proof_holds still has its initial true,
  // and the next branch could report a proof that never ran.
  if (!ours.calls_tgamma) {
    verdict = "verdict: NOT PROVEN: the proof cannot be run, as this tgammaf never calls tgamma";
  } else if (proof_holds && changed.empty() && !modes.first) {
    verdict = "verdict: the proof holds";
  } else {
    verdict = "verdict: MISMATCH in the proof";
    const std::vector<failure_run> runs = total.mismatches.runs();
    // The runs can be empty here, because a changed environment or a failure under the caller's
    // modes also leads to this branch while the main pass has no mismatch.
    if (!runs.empty()) {
      const failure_run& first = runs.front();
      const std::uint32_t x = inputs.input(first.first_index);
      char at[96];
      // snprintf cuts the text to fit the buffer. The list of broken guarantees is joined on as a
      // string, so its length is not bound by those 96 characters.
      std::snprintf(at, sizeof at, ": first at 0x%08x (%s), %s: ", x, tgammaf_tools::hexfloat(x).c_str(),
                    tgammaf_tools::direction_name(first.direction));
      verdict += at + broken_guarantees(first);
    }
  }
  // If only the modes failed, the text completes the phrase "MISMATCH in the proof". If the main
  // pass failed too, its first mismatch is already named, and a new clause starts after a
  // semicolon.
  if (modes.first) {
    verdict += std::string(total.mismatches.count() == 0 ? " under the caller's modes" : "; under the caller's modes") +
               ": first at " + mode_failure_text(*modes.first);
    proof_holds = false;
  }
  // This also applies to a tgammaf that never calls tgamma: clearing proof_holds turns its status
  // from "not proven" into a mismatch.
  if (!changed.empty()) {
    verdict += "; MISMATCH: the floating-point environment at the end of the run is not the default: " + changed;
    proof_holds = false;
  }
  if (expected) {
    verdict += list_holds ? "; the list of inputs not correctly rounded holds" : "; MISMATCH against the list";
  } else if (o.accuracy) {
    verdict += list_holds ? "; accuracy reported, not judged (no --expected-list)" : "; MISMATCH: listing truncated";
  }
  if (o.rigorous) {
    verdict += rigorous_holds ? "; the rigorous check holds" : "; the rigorous check FAILED";
  }
  if (!outputs_written) verdict += "; an output could not be written";
  std::printf("%s\n", verdict.c_str());
  // Trouble with an output outranks a mismatch, and a mismatch outranks "not proven": a run with
  // both a mismatch and an unwritable dump returns exit_trouble. Standard output is tested after
  // the verdict has been printed, so that line is covered too.
  if (!standard_output_intact() || !outputs_written) return exit_trouble;
  if (!(proof_holds && list_holds && rigorous_holds)) return exit_mismatch;
  return ours.calls_tgamma ? exit_holds : exit_not_proven;
}

}  // namespace tgammaf_verify
