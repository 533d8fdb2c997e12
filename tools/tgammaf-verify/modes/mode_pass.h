// SPDX-License-Identifier: MIT
// The proof under the caller's modes (modes/caller_modes.h): a strided pass in which each
// block meets every mode, in a direction that turns with the block, at an input that
// turns with it too. Each call is judged against this processor's own behaviour in that
// mode, read, not predicted: where the platform's tgamma, called directly with the
// hardware's widening, and the hardware's conversion of its value trap, the call must
// trap at the same place with the same si_code, and nowhere else; otherwise its result
// is the hardware's conversion, in that mode, of what its one tgamma call returned, with
// the flags raised by then and by that conversion, tgamma was called with the widening
// and under the caller's control, and the control is the caller's afterwards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "modes/caller_modes.h"
#include "proof/tgammaf_under_test.h"
#include "rounding_direction.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

enum mode_guarantee : unsigned {
  mode_broke_trap = 1u << 0,
  mode_broke_calls = 1u << 1,
  mode_broke_argument = 1u << 2,
  mode_broke_entry_control = 1u << 3,
  mode_broke_result = 1u << 4,
  mode_broke_flags = 1u << 5,
  mode_broke_control_after = 1u << 6,
};

// Where a trap arrived, or none.
struct trap_outcome {
  bool arrived = false;
  int si_code = 0;
  int place = 0;  // call_place
};

struct mode_failure {
  std::uint64_t index;  // in the input sequence
  std::uint32_t x;
  tgammaf_tools::rounding_direction direction;
  std::size_t mode;
  unsigned broken;  // mode_guarantee bits
  trap_outcome got_trap, want_trap;
  unsigned calls;
  std::uint64_t got_argument, want_argument;
  control_state caller_control, entry_control, control_after;
  std::uint32_t got, want;
  unsigned got_flags, want_flags;
};

struct mode_findings {
  std::uint64_t calls = 0;
  std::uint64_t failing = 0;
  std::optional<mode_failure> first;  // the lowest input, then the first mode
  void add(const mode_failure& failure);
  void merge_from(const mode_findings& other);
};

// Runs the pass over every block of `inputs` on the driver's workers.
mode_findings check_caller_modes(const sweep_driver& driver, const input_sequence& inputs,
                                 const std::vector<tgammaf_tools::rounding_direction>& directions,
                                 binary32_function tgammaf, sweep_time& took);

// "0x3f800000 (0x1p+0), nearest, flush-to-zero: the result (got ..., the hardware's conversion ...)".
std::string mode_failure_text(const mode_failure& failure);

void print_mode_report(std::FILE* out, const mode_findings& found, const sweep_time& took);

}  // namespace tgammaf_verify
