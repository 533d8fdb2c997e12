// SPDX-License-Identifier: MIT
// The stand-in pass's full form, on the sweep's worker threads: block by block, each
// direction in turn, each input once with the value its mix chooses.
#include "stand_in/stand_in_sweep.h"

#include <fenv.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "stand_in/stand_in_call.h"

namespace tgammaf_verify {
namespace {

// errno as the caller leaves it, and as the stand-in leaves it: 0, the two a math
// function sets, and one no function sets.
constexpr int errno_values[] = {0, EDOM, ERANGE, 4242};

// A bijection on 64 bits whose every output bit depends on every input bit.
std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

// Binades met, as bits: per class and direction, 512 bits.
using binade_bits = std::array<std::uint64_t, argument_binades / 64>;

struct worker_state {
  stand_in_outcome calls;
  std::vector<std::array<binade_bits, 4>> met;  // per class slot
  std::array<binade_bits, 4> present{};
};

void set_bit(binade_bits& bits, std::uint32_t binade) { bits[binade / 64] |= std::uint64_t{1} << (binade % 64); }
bool bit(const binade_bits& bits, std::size_t binade) { return ((bits[binade / 64] >> (binade % 64)) & 1u) != 0; }

}  // namespace

stand_in_choice stand_in_choice_for(std::uint32_t x, std::size_t direction_index, std::size_t classes) {
  const std::uint64_t h = mixed((std::uint64_t{x} << 2) | direction_index);
  stand_in_choice c{};
  c.value_class_slot = static_cast<std::size_t>(h % classes);
  c.within_class = (h >> 8) & 0xffffffu;
  c.raised_before = static_cast<unsigned>(h >> 32) & 31u;
  c.reply_raise = static_cast<unsigned>(h >> 37) & 31u;
  c.errno_before_slot = static_cast<unsigned>(h >> 42) & 3u;
  c.reply_errno_slot = static_cast<unsigned>(h >> 44) & 3u;
  return c;
}

stand_in_sweep_outcome run_stand_in_sweep(binary32_function tgammaf_function, const input_sequence& inputs,
                                          unsigned threads) {
  stand_in_sweep_outcome outcome;
  const std::vector<stand_in_value> values = stand_in_values();
  const std::optional<stand_in_caller> caller = stand_in_caller::make(values);
  if (!caller) {
    outcome.calls.trouble = "this platform's feraiseexcept does not raise every flag asked for";
    return outcome;
  }
  // The values of each class that has any, by index.
  std::vector<std::vector<std::size_t>> by_class(value_class_count);
  for (std::size_t v = 0; v < values.size(); ++v) {
    by_class[static_cast<std::size_t>(values[v].kind)].push_back(v);
    ++outcome.calls.values_per_class[static_cast<std::size_t>(values[v].kind)];
  }
  std::vector<std::size_t> class_of_slot;
  for (std::size_t c = 0; c < value_class_count; ++c) {
    if (!by_class[c].empty()) class_of_slot.push_back(c);
  }
  const std::size_t slots = class_of_slot.size();
  std::vector<worker_state> workers(threads);
  for (worker_state& w : workers) w.met.resize(slots);
  const sweep_driver driver(inputs, threads, 4);
  outcome.took = driver.run("stand-in", [&](unsigned worker, const block_span& span) {
    worker_state& w = workers[worker];
    for (std::size_t di = 0; di < 4; ++di) {
      const tgammaf_tools::rounding_direction d = tgammaf_tools::all_rounding_directions[di];
      const tgammaf_tools::scoped_rounding in(d);
      for (std::uint64_t i = span.first_index; i < span.end_index; ++i) {
        const std::uint32_t x = inputs.input(i);
        const stand_in_choice c = stand_in_choice_for(x, di, slots);
        const std::vector<std::size_t>& members = by_class[class_of_slot[c.value_class_slot]];
        const std::size_t value = members[static_cast<std::size_t>(c.within_class % members.size())];
        // Ordered by block, then direction, then input: the same failures are listed
        // whatever the number of threads.
        const std::uint64_t order = (span.block << 2 | di) << 16 | span.offset(i);
        caller->check(tgammaf_function,
                      {x, value, c.raised_before, errno_values[c.errno_before_slot], c.reply_raise,
                       errno_values[c.reply_errno_slot]},
                      d, order, w.calls);
        set_bit(w.met[c.value_class_slot][di], x >> 23);
        set_bit(w.present[di], x >> 23);
      }
    }
    feclearexcept(FE_ALL_EXCEPT);
  });
  std::vector<std::array<binade_bits, 4>> met(slots);
  std::array<binade_bits, 4> present{};
  for (const worker_state& w : workers) {
    outcome.calls.merge(w.calls);
    for (std::size_t s = 0; s < slots; ++s) {
      for (std::size_t di = 0; di < 4; ++di) {
        for (std::size_t k = 0; k < met[s][di].size(); ++k) met[s][di][k] |= w.met[s][di][k];
      }
    }
    for (std::size_t di = 0; di < 4; ++di) {
      for (std::size_t k = 0; k < present[di].size(); ++k) present[di][k] |= w.present[di][k];
    }
  }
  for (std::size_t b = 0; b < argument_binades; ++b) {
    if (bit(present[0], b)) ++outcome.binades_with_inputs;
    for (std::size_t s = 0; s < slots; ++s) {
      bool everywhere = true;
      for (std::size_t di = 0; di < 4; ++di) everywhere = everywhere && bit(met[s][di], b);
      if (everywhere) ++outcome.binades_met_per_class[class_of_slot[s]];
    }
  }
  return outcome;
}

}  // namespace tgammaf_verify
