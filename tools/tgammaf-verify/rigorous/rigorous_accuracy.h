// SPDX-License-Identifier: MIT
// The rigorous accuracy check of one block: after the proof's loops over the directions,
// each input is decided once (rigorous_check.h) and every direction's result judged.
#pragma once

#include <cstdint>
#include <vector>

#include "proof/conversion_check.h"
#include "sweep/failure_runs.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

// What tgammaf and tgamma returned over a block, input by input, the directions side by side.
class block_values {
 public:
  void resize(std::size_t inputs, std::size_t directions) {
    directions_ = directions;
    results_.resize(inputs * directions);
    tgamma_bits_.resize(inputs * directions);
    failing_.resize(inputs * directions);
  }
  void record(std::size_t input, std::size_t direction, std::uint32_t result, std::uint64_t tgamma_bits) {
    results_[input * directions_ + direction] = result;
    tgamma_bits_[input * directions_ + direction] = tgamma_bits;
    failing_[input * directions_ + direction] = 0;
  }
  // A result that failed the proof: it is not judged for accuracy.
  void record_failing(std::size_t input, std::size_t direction) { failing_[input * directions_ + direction] = 1; }
  bool failing(std::size_t input, std::size_t direction) const {
    return failing_[input * directions_ + direction] != 0;
  }
  std::uint32_t result(std::size_t input, std::size_t direction) const {
    return results_[input * directions_ + direction];
  }
  const std::uint64_t* tgamma_bits(std::size_t input) const { return &tgamma_bits_[input * directions_]; }

 private:
  std::size_t directions_ = 0;
  std::vector<std::uint32_t> results_;
  std::vector<std::uint64_t> tgamma_bits_;
  std::vector<unsigned char> failing_;
};

void check_block_rigorously(const block_check& check, const block_span& span, const block_values& values,
                            sweep_findings& found);

}  // namespace tgammaf_verify
