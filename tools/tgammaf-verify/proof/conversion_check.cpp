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

// Out of the loop: the common path stays short.
[[gnu::noinline, gnu::cold]] void note_mismatch(sweep_findings& found, rounding_direction d, std::uint64_t i,
                                                std::uint32_t r, std::uint32_t want, unsigned raised,
                                                unsigned want_flags, std::uint64_t calls) {
  found.mismatches.add({d, i, i, r, want, raised, want_flags, calls});
}

// One direction of the proof, in the rounding direction set. The direction is a constant,
// so that the reference rounding folds to the one case it takes.
template <rounding_direction direction>
void proof_direction(const block_check& check, const block_span& span, std::size_t di, flag_reading how,
                     tgamma_recording& recording, sweep_findings& found, std::uint32_t* results, block_values* values) {
  const fast_flags flags(how);
  const tgammaf_tools::tininess rule = tgammaf_tools::platform_tininess();
  const std::size_t directions = check.directions.size();
  direction_stats& stats = found.stats[direction_index(direction)];
  block_digest digest;
  // Copied out of `check`: a call could change what a reference points to, so that each
  // would be loaded again after every call.
  const input_sequence inputs = check.inputs;
  const binary32_function tgammaf = check.tgammaf;
  const bool digests = check.digests != nullptr;
  const bool accuracy = check.accuracy;
  const block_span here = span;
  for (std::uint64_t i = here.first_index; i < here.end_index; ++i) {
    const std::uint32_t x = inputs.input(i);
    recording.count_from_zero();
    flags.clear();
    const std::uint32_t r = bits_of(tgammaf(binary32_from_bits(x)));
    const unsigned raised = fast_flags::to_flags(flags.raw());
    const std::uint64_t calls = recording.calls();
    const tgamma_record& call = recording.last();
    const tgammaf_tools::binary32_result want =
        tgammaf_tools::round_binary64_to_binary32(call.result_bits, direction, rule);
    const unsigned want_flags = want.flags | fast_flags::to_flags(call.raw_flags);
    if (calls != 1 || r != want.bits || raised != want_flags) {
      note_mismatch(found, direction, i, r, want.bits, raised, want_flags, calls);
    }
    if (results != nullptr) results[here.offset(i) * directions + di] = r;
    if (digests) digest.add(x, r);
    if (values != nullptr) {
      values->record(here.offset(i), di, r, call.result_bits);
    } else if (accuracy) {
      check_accuracy(x, call.result_bits, r, direction, i, check.misses_measured, stats, found.not_correctly_rounded);
    }
  }
  if (digests) check.digests->at(here.block, direction) = digest;
}

void proof_pass(const block_check& check, const block_span& span, flag_reading how, sweep_findings& found,
                std::uint32_t* results, block_values* values) {
  tgamma_recording recording(how);
  for (std::size_t di = 0; di < check.directions.size(); ++di) {
    const rounding_direction d = check.directions[di];
    const tgammaf_tools::scoped_rounding in(d);
    switch (d) {
      case rounding_direction::to_nearest:
        proof_direction<rounding_direction::to_nearest>(check, span, di, how, recording, found, results, values);
        break;
      case rounding_direction::toward_zero:
        proof_direction<rounding_direction::toward_zero>(check, span, di, how, recording, found, results, values);
        break;
      case rounding_direction::upward:
        proof_direction<rounding_direction::upward>(check, span, di, how, recording, found, results, values);
        break;
      case rounding_direction::downward:
        proof_direction<rounding_direction::downward>(check, span, di, how, recording, found, results, values);
        break;
    }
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
