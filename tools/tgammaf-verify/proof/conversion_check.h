// SPDX-License-Identifier: MIT
// The check of one block of inputs in every direction: the proof (result bits and flags
// against the reference rounding of what tgamma returned, one tgamma call per input) and
// the accuracy check, with the results going to the dump and the digests.
#pragma once

#include <cstdint>
#include <vector>

#include "accuracy/accuracy_check.h"
#include "files/result_digest.h"
#include "files/result_dump.h"
#include "proof/tgammaf_under_test.h"
#include "rounding_direction.h"
#include "sweep/failure_runs.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

struct block_check {
  const input_sequence& inputs;
  const std::vector<tgammaf_tools::rounding_direction>& directions;
  binary32_function tgammaf;
  bool proof;  // false: a tgammaf that never calls tgamma, checked for accuracy only
  bool accuracy;
  miss_error misses_measured;
  result_dump* dump;      // or null
  digest_table* digests;  // or null
  bool rigorous = false;  // the accuracy check by rigorous_accuracy.h instead
};

// Checks the block's inputs into `found`. scratch: the worker's buffer for the dump.
void check_block(const block_check& check, const block_span& span, sweep_findings& found,
                 std::vector<std::uint32_t>& scratch);

}  // namespace tgammaf_verify
