// SPDX-License-Identifier: MIT
// The proof, input by input: one tgamma call, and the result bits (NaN payloads included)
// and all five flags equal to the reference rounding of the double that call returned.
#include "proof/conversion_check.h"

#include "binary32_rounding.h"
#include "fast_flags.h"
#include "proof/recording_tgamma.h"
#include "rigorous/rigorous_accuracy.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::binary32_from_bits;
using tgammaf_tools::bits_of;
using tgammaf_tools::rounding_direction;

void proof_pass(const block_check& check, const block_span& span, flag_reading how, sweep_findings& found,
                std::uint32_t* results, block_values* values) {
  const tgammaf_tools::tininess rule = tgammaf_tools::platform_tininess();
  const std::size_t directions = check.directions.size();
  tgamma_recording recording(how);
  for (std::size_t di = 0; di < directions; ++di) {
    const rounding_direction d = check.directions[di];
    const tgammaf_tools::scoped_rounding in(d);
    const fast_flags flags(how);
    direction_stats& stats = found.stats[direction_index(d)];
    block_digest digest;
    for (std::uint64_t i = span.first_index; i < span.end_index; ++i) {
      const std::uint32_t x = check.inputs.input(i);
      const std::uint64_t calls_before = recording.calls();
      flags.clear();
      const std::uint32_t r = bits_of(check.tgammaf(binary32_from_bits(x)));
      const unsigned raised = fast_flags::to_flags(flags.raw());
      const std::uint64_t calls = recording.calls() - calls_before;
      const tgamma_record& call = recording.last();
      const tgammaf_tools::binary32_result want = tgammaf_tools::round_binary64_to_binary32(call.result_bits, d, rule);
      const unsigned want_flags = want.flags | fast_flags::to_flags(call.raw_flags);
      if (calls != 1 || r != want.bits || raised != want_flags) {
        found.mismatches.add({d, i, i, r, want.bits, raised, want_flags, calls});
      }
      if (results != nullptr) results[span.offset(i) * directions + di] = r;
      if (check.digests != nullptr) digest.add(x, r);
      if (values != nullptr) {
        values->record(span.offset(i), di, r, call.result_bits);
      } else if (check.accuracy) {
        check_accuracy(x, call.result_bits, r, d, i, check.misses_measured, stats, found.not_correctly_rounded);
      }
    }
    if (check.digests != nullptr) check.digests->at(span.block, d) = digest;
  }
}

void accuracy_pass(const block_check& check, const block_span& span, sweep_findings& found, std::uint32_t* results,
                   block_values* values) {
  const std::size_t directions = check.directions.size();
  for (std::size_t di = 0; di < directions; ++di) {
    const rounding_direction d = check.directions[di];
    const tgammaf_tools::scoped_rounding in(d);
    direction_stats& stats = found.stats[direction_index(d)];
    block_digest digest;
    for (std::uint64_t i = span.first_index; i < span.end_index; ++i) {
      const std::uint32_t x = check.inputs.input(i);
      const std::uint64_t y = bits_of(platform_tgamma(static_cast<double>(binary32_from_bits(x))));
      const std::uint32_t r = bits_of(check.tgammaf(binary32_from_bits(x)));
      if (results != nullptr) results[span.offset(i) * directions + di] = r;
      if (check.digests != nullptr) digest.add(x, r);
      if (values != nullptr) {
        values->record(span.offset(i), di, r, y);
      } else if (check.accuracy) {
        check_accuracy(x, y, r, d, i, check.misses_measured, stats, found.not_correctly_rounded);
      }
    }
    if (check.digests != nullptr) check.digests->at(span.block, d) = digest;
  }
}

}  // namespace

void check_block(const block_check& check, const block_span& span, sweep_findings& found,
                 std::vector<std::uint32_t>& scratch) {
  std::uint32_t* results = nullptr;
  if (check.dump != nullptr) {
    scratch.resize(span.size() * check.directions.size());
    results = scratch.data();
  }
  // The rigorous check takes the block's values after the directions' loops: one
  // decision per input serves every direction.
  static thread_local block_values values;
  block_values* kept = nullptr;
  if (check.accuracy && check.rigorous) {
    values.resize(span.size(), check.directions.size());
    kept = &values;
  }
  if (!check.proof) {
    accuracy_pass(check, span, found, results, kept);
  } else {
    sweep_findings fast = found.empty_like();
    fast_flags::begin_batch();
    proof_pass(check, span, flag_reading::fast, fast, results, kept);
    if (!fast_flags::batch_was_exact()) {
      fast = found.empty_like();
      proof_pass(check, span, flag_reading::every_flag, fast, results, kept);
    }
    found.append_later(fast);
  }
  if (kept != nullptr) check_block_rigorously(check, span, *kept, found);
  if (check.dump != nullptr) check.dump->write_block(span.first_index, scratch);
}

}  // namespace tgammaf_verify
