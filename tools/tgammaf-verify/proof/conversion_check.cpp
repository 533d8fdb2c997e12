// SPDX-License-Identifier: MIT
// The proof, input by input: one tgamma call, which finds the caller's flags (with the
// widening's), control and errno as they were; the result bits (NaN payloads included)
// the reference rounding of the double that call returned; the flags exactly those raised
// before the call, by tgamma and by that rounding; the rounding direction as the caller
// set it; errno as tgamma left it.
#include "proof/conversion_check.h"

#include <array>
#include <cerrno>
#include <type_traits>

#include "binary32_rounding.h"
#include "fast_flags.h"
#include "proof/recording_tgamma.h"
#include "rigorous/rigorous_accuracy.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::binary32_from_bits;
using tgammaf_tools::bits_of;
using tgammaf_tools::rounding_direction;

// What errno holds as each call starts, in turn: no function writes the negative one, so
// any change that tgammaf makes is seen; 0, EDOM and ERANGE are what callers leave, and
// what a tgamma may write itself.
constexpr int errno_sentinel = -0x7e57;
constexpr int errno_values[] = {errno_sentinel, 0, EDOM, ERANGE};
constexpr unsigned errno_value_count = sizeof errno_values / sizeof errno_values[0];

// Every this many inputs of a batch (from its first), the input is called a second time
// at once in the same state, and both calls are judged: a function that answers a call
// like the one before from memory cannot then hide it.
constexpr std::size_t repeat_every = 128;

// One input's call in a pass, kept so that a second pass of the block is judged against
// the first as well as on its own.
struct pass_record {
  std::uint32_t result;
  unsigned broken;  // broken_guarantee bits; 0 when it held
};

// One direction's batch in the fast pass: what its per-batch reads found.
struct batch_reading {
  unsigned unseen_flags = 0;  // raised where the per-call reads do not look
  bool control_kept = true;
};

struct pass_memory {
  pass_record* records;              // this pass's, by input then direction
  const pass_record* first_records;  // the first pass's, in a second pass; else null
  batch_reading* batches;            // this pass's, by direction
  const batch_reading* first_batches;
  const failure_runs* first_found;  // the first pass's reports, in a second pass
  // A second pass's findings that are the block's rather than one input's, put in order
  // with the others afterwards.
  failure_runs* block_wide;
};

bool is_signalling_nan(std::uint64_t bits) {
  return (bits & 0x7ff0000000000000u) == 0x7ff0000000000000u && (bits & 0x000fffffffffffffu) != 0 &&
         (bits & 0x0008000000000000u) == 0;
}

// The state a call is made in: the caller's flags (fast_flags' set k) and errno.
struct caller_state {
  unsigned k;
  int errno_set;
};

// One call and what it must have done, before any judgement.
struct call_outcome {
  std::uint32_t x;
  caller_state state;
  std::uint32_t got;
  unsigned raw;
  int errno_after;
  std::uint64_t calls;
  const tgamma_record* call;
};

[[gnu::always_inline]] inline call_outcome call_once(binary32_function tgammaf, std::uint32_t x, caller_state state,
                                                     const fast_flags& flags, tgamma_recording& recording,
                                                     int* errno_slot) {
  recording.count_from_zero();
  flags.prepare(state.k);
  *errno_slot = state.errno_set;
  const std::uint32_t r = bits_of(tgammaf(binary32_from_bits(x)));
  const unsigned raw = flags.raw();
  const int errno_after = *errno_slot;
  return {x, state, r, raw, errno_after, recording.calls(), &recording.last()};
}

// The flags tgamma must find: the caller's, and those the widening of x raises (invalid
// for a signalling NaN, on every processor but one that widens it unquieted).
unsigned entry_flags_wanted(std::uint32_t x, unsigned caller_flags) {
  if (!tgammaf_tools::is_nan_bits(x)) return caller_flags;
  return caller_flags | tgammaf_tools::platform_widened_nan(x).flags;
}

// The result and flags the call must give, and whether it gave them with the control and
// errno as they must be.
template <rounding_direction direction>
[[gnu::always_inline]] inline tgammaf_tools::binary32_result expected(const call_outcome& c, unsigned caller_flags,
                                                                      tgammaf_tools::tininess rule) {
  tgammaf_tools::binary32_result want = tgammaf_tools::round_binary64_to_binary32(c.call->result_bits, direction, rule);
  want.flags |= fast_flags::to_flags(c.call->raw_flags) | caller_flags;
  return want;
}

[[gnu::always_inline]] inline bool held(const call_outcome& c, const tgammaf_tools::binary32_result& want,
                                        const fast_flags& flags) {
  return c.calls == 1 && flags.entry_as_prepared(c.call->entry, c.state.k) && c.got == want.bits &&
         fast_flags::to_flags(c.raw) == want.flags && flags.control_kept(c.raw) &&
         c.errno_after == c.call->errno_left && c.call->errno_on_entry == c.state.errno_set;
}

// The guarantees the call broke, and its report when it broke any. Out of the loop: the
// common path stays short.
[[gnu::noinline, gnu::cold]] unsigned judge(sweep_findings& found, rounding_direction d, std::uint64_t i,
                                            const call_outcome& c, const tgammaf_tools::binary32_result& want,
                                            unsigned caller_flags, const fast_flags& flags, const pass_record* first,
                                            const failure_runs* first_found, bool reported) {
  const unsigned raised = fast_flags::to_flags(c.raw);
  unsigned broken = 0;
  if (c.got != want.bits) broken |= broke_result;
  if (raised != want.flags) broken |= broke_flags;
  if (c.calls != 1) broken |= broke_tgamma_calls;
  if (!flags.control_kept(c.raw)) broken |= broke_control;
  const entry_reading& entry = c.call->entry;
  const unsigned entry_flags = c.calls == 0 ? 0u : fast_flags::entry_flags(entry);
  const unsigned want_entry_flags = entry_flags_wanted(c.x, caller_flags);
  if (c.calls != 0 && entry_flags != want_entry_flags) broken |= broke_entry_flags;
  if (c.calls != 0 && (fast_flags::entry_control(entry) != flags.control() ||
                       fast_flags::entry_second_control(entry) != flags.second_control())) {
    broken |= broke_entry_control;
  }
  if (c.calls != 0 && c.call->errno_on_entry != c.state.errno_set) broken |= broke_entry_errno;
  if (c.calls != 0 && c.errno_after != c.call->errno_left) broken |= broke_errno;
  if (c.calls == 0 && c.errno_after != c.state.errno_set) broken |= broke_errno;
  const unsigned seen_here = broken;
  failure_run run{d, i, i, c.got, want.bits, raised, want.flags, c.calls};
  run.caller_flags = caller_flags;
  run.got_control = fast_flags::control_of(c.raw);
  run.want_control = flags.control();
  run.got_entry_flags = entry_flags;
  run.want_entry_flags = want_entry_flags;
  run.got_entry_control[0] = c.calls == 0 ? 0u : fast_flags::entry_control(entry);
  run.got_entry_control[1] = c.calls == 0 ? 0u : fast_flags::entry_second_control(entry);
  run.want_entry_control[0] = flags.control();
  run.want_entry_control[1] = flags.second_control();
  run.errno_set = c.state.errno_set;
  run.errno_on_entry = c.calls == 0 ? c.state.errno_set : c.call->errno_on_entry;
  run.errno_left = c.calls == 0 ? c.state.errno_set : c.call->errno_left;
  run.errno_after = c.errno_after;
  if (first != nullptr) {
    // The first pass's own report of this input, where it made one, says what it saw.
    if (first->broken != 0 && first_found != nullptr) {
      if (const failure_run* seen = first_found->run_starting_at(d, i)) {
        run = *seen;
        run.last_index = i;
      }
      broken |= first->broken;
      if ((first->broken & ~seen_here) != 0) broken |= broke_in_the_first_pass;
    }
    // The first pass's reads miss x87 (or SSE) flags and control alone, as the call ends
    // and as tgamma is entered: what only the second saw there is no change between them.
    const unsigned only_seen_now =
        seen_here & ~first->broken & ~(broke_flags | broke_control | broke_entry_flags | broke_entry_control);
    if (first->result != c.got || (first->broken & ~seen_here) != 0 || only_seen_now != 0) {
      broken |= broke_between_passes;
    }
    run.pass_results[0] = first->result;
    run.pass_results[1] = c.got;
  }
  // An input called twice is reported once, by its first failing call.
  if (broken != 0 && reported) {
    run.broken = broken;
    found.mismatches.add(run);
  }
  return seen_here;
}

// An input whose tgamma returned a signalling NaN, again without the caller's invalid:
// converting it raises invalid, which that would hide.
template <rounding_direction direction>
[[gnu::noinline, gnu::cold]] unsigned check_without_invalid(binary32_function tgammaf, std::uint32_t x, std::uint64_t i,
                                                            caller_state state, const fast_flags& flags,
                                                            tgamma_recording& recording, sweep_findings& found,
                                                            const pass_record* first, const failure_runs* first_found,
                                                            bool reported, std::uint32_t& got) {
  state.k = fast_flags::set_without_invalid(state.k);
  const call_outcome c = call_once(tgammaf, x, state, flags, recording, recording.errno_slot());
  const unsigned caller_flags = fast_flags::caller_flags(state.k);
  const tgammaf_tools::binary32_result want = expected<direction>(c, caller_flags, tgammaf_tools::platform_tininess());
  got = c.got;
  if (held(c, want, flags) && (first == nullptr || (first->result == c.got && first->broken == 0))) return 0;
  return judge(found, direction, i, c, want, caller_flags, flags, first, first_found, reported);
}

// One direction of the proof, in the rounding direction set. The direction and the
// reading are constants, so that the reference rounding folds to the one case it takes
// and the fast pass carries nothing of the second.
template <rounding_direction direction, flag_reading how>
void proof_direction(const block_check& check, const block_span& span, std::size_t di, tgamma_recording& recording,
                     sweep_findings& found, std::uint32_t* results, block_values* values, const pass_memory& memory) {
  const fast_flags flags(how);
  fast_flags::begin_batch();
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
  pass_record* const records = memory.records;
  constexpr bool second_pass = how == flag_reading::every_flag;
  const pass_record* const first_records = second_pass ? memory.first_records : nullptr;
  const failure_runs* const first_found = memory.first_found;
  int* const errno_slot = recording.errno_slot();
  unsigned raised_in_pass = 0;
  bool failed_in_direction = false;
  // The caller's state goes round by block and direction and, within a batch, in
  // caller_flag_sets runs of equal length, one per set of flags, each with one of the
  // errno values: every block meets every set and every errno value. Within a run they
  // stay the same, as an MXCSR load that changes from call to call costs more than the
  // call's check.
  const std::size_t run_length = (here.size() + fast_flags::caller_flag_sets - 1) / fast_flags::caller_flag_sets;
  const unsigned first_turn = static_cast<unsigned>(here.block) + 8u * static_cast<unsigned>(di);
  unsigned run_index = 0;
  std::size_t left_in_run = run_length;
  std::size_t until_repeat = 0;
  caller_state state{first_turn % fast_flags::caller_flag_sets, errno_values[first_turn % errno_value_count]};
  for (std::uint64_t i = here.first_index; i < here.end_index; ++i) {
    if (left_in_run == 0) {
      ++run_index;
      left_in_run = run_length;
      state = {(first_turn + run_index) % fast_flags::caller_flag_sets,
               errno_values[(first_turn + run_index / 2) % errno_value_count]};
    }
    --left_in_run;
    const std::uint32_t x = inputs.input(i);
    const std::size_t slot = here.offset(i) * directions + di;
    const pass_record* const first = second_pass ? &first_records[slot] : nullptr;
    const unsigned caller_flags = fast_flags::caller_flags(state.k);
    std::uint32_t got = 0;
    std::uint64_t tgamma_bits = 0;
    // One call of x in the state, judged; what it broke.
    const auto judged_call = [&](bool reported) __attribute__((always_inline)) {
      const call_outcome c = call_once(tgammaf, x, state, flags, recording, errno_slot);
      const tgammaf_tools::binary32_result want = expected<direction>(c, caller_flags, rule);
      got = c.got;
      tgamma_bits = c.call->result_bits;
      unsigned broken = 0;
      if (__builtin_expect((caller_flags & tgammaf_tools::flag_invalid) != 0 && is_signalling_nan(tgamma_bits), 0)) {
        broken = check_without_invalid<direction>(tgammaf, x, i, state, flags, recording, found, first, first_found,
                                                  reported, got);
        tgamma_bits = recording.last().result_bits;
      } else if (__builtin_expect(
                     !held(c, want, flags) || (first != nullptr && (first->result != got || first->broken != 0)), 0)) {
        broken = judge(found, direction, i, c, want, caller_flags, flags, first, first_found, reported);
      }
      if (second_pass) raised_in_pass |= fast_flags::batch_unit_flags(c.raw);
      return broken;
    };
    unsigned broken = judged_call(true);
    if (__builtin_expect(until_repeat == 0, 0)) {
      until_repeat = repeat_every;
      broken |= judged_call(broken == 0);
    }
    --until_repeat;
    records[slot] = {got, broken};
    if (second_pass) failed_in_direction = failed_in_direction || broken != 0 || first->broken != 0;
    if (results != nullptr) results[slot] = got;
    if (digests) digest.add(x, got);
    // A result that fails the proof has its verdict: its accuracy is not worth an MPFR
    // call, and a build wrong on every other input would otherwise never finish. Nor
    // does a tgamma that ran under another control than the caller's vouch for one.
    const bool failed_the_proof = broken != 0;
    if (failed_the_proof) {
      ++stats.failing_the_proof;
      if (values != nullptr) values->record_failing(here.offset(i), di);
    } else if (values != nullptr) {
      values->record(here.offset(i), di, got, tgamma_bits);
    } else if (accuracy) {
      check_accuracy(x, tgamma_bits, got, direction, i, check.misses_measured, stats, found.not_correctly_rounded);
    }
  }
  if (digests) check.digests->at(here.block, direction) = digest;
  batch_reading& batch = memory.batches[di];
  batch.unseen_flags = fast_flags::batch_flags();
  batch.control_kept = flags.batch_control_kept();
  if (memory.first_batches != nullptr && here.size() != 0 && !failed_in_direction) {
    // What the first pass's batch reads saw must show again where every flag is read;
    // named at the block's first input, when no input of the direction failed already.
    const batch_reading& first = memory.first_batches[di];
    const bool flags_again = (first.unseen_flags & ~raised_in_pass) == 0;
    if (!flags_again || !first.control_kept) {
      failure_run run{direction,          here.first_index,   here.first_index, records[di].result,
                      records[di].result, first.unseen_flags, raised_in_pass,   1};
      run.broken = broke_between_passes | broke_in_the_first_pass | (flags_again ? 0u : broke_flags) |
                   (first.control_kept ? 0u : broke_control);
      run.block_wide = true;
      memory.block_wide->add(run);
    }
  }
}

// Returns whether the per-batch reads found everything in place, so that the fast reads
// saw every flag and every control change.
bool proof_pass(const block_check& check, const block_span& span, flag_reading how, sweep_findings& found,
                std::uint32_t* results, block_values* values, const pass_memory& memory) {
  for (std::size_t di = 0; di < check.directions.size(); ++di) {
    const rounding_direction d = check.directions[di];
    const tgammaf_tools::scoped_rounding in(d);
    tgamma_recording recording(how);
    const auto run = [&](auto constant_direction) {
      constexpr rounding_direction constant = decltype(constant_direction)::value;
      if (how == flag_reading::fast) {
        proof_direction<constant, flag_reading::fast>(check, span, di, recording, found, results, values, memory);
      } else {
        proof_direction<constant, flag_reading::every_flag>(check, span, di, recording, found, results, values, memory);
      }
    };
    switch (d) {
      case rounding_direction::to_nearest:
        run(std::integral_constant<rounding_direction, rounding_direction::to_nearest>{});
        break;
      case rounding_direction::toward_zero:
        run(std::integral_constant<rounding_direction, rounding_direction::toward_zero>{});
        break;
      case rounding_direction::upward:
        run(std::integral_constant<rounding_direction, rounding_direction::upward>{});
        break;
      case rounding_direction::downward:
        run(std::integral_constant<rounding_direction, rounding_direction::downward>{});
        break;
    }
  }
  bool exact = true;
  for (std::size_t di = 0; di < check.directions.size(); ++di) {
    exact = exact && memory.batches[di].unseen_flags == 0 && memory.batches[di].control_kept;
  }
  return exact;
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
    static thread_local std::vector<pass_record> first_records, second_records;
    std::array<batch_reading, 4> first_batches{}, second_batches{};
    first_records.resize(span.size() * check.directions.size());
    sweep_findings fast = found.empty_like();
    const pass_memory first{first_records.data(), nullptr, first_batches.data(), nullptr, nullptr, nullptr};
    if (!proof_pass(check, span, flag_reading::fast, fast, results, kept, first)) {
      // Judged by both passes: the second sees every flag, and where the two differ the
      // function keeps state. The first pass's findings are part of the second's.
      second_records.resize(first_records.size());
      const sweep_findings first_found = std::move(fast);
      fast = found.empty_like();
      failure_runs block_wide(fast.mismatches.limit());
      const pass_memory second{second_records.data(), first_records.data(),    second_batches.data(),
                               first_batches.data(),  &first_found.mismatches, &block_wide};
      proof_pass(check, span, flag_reading::every_flag, fast, results, kept, second);
      fast.mismatches.merge_from(block_wide);
    }
    found.append_later(fast);
  }
  if (kept != nullptr) check_block_rigorously(check, span, *kept, found);
  if (check.dump != nullptr) check.dump->write_block(span.first_index, scratch);
}

}  // namespace tgammaf_verify
