// SPDX-License-Identifier: MIT
// Plain tgamma over a block: what the proof's cost is measured against.
#include "sweep/baseline_pass.h"

#include "binary32_rounding.h"
#include "proof/recording_tgamma.h"

namespace tgammaf_verify {

std::uint64_t plain_tgamma_block(const input_sequence& inputs,
                                 const std::vector<tgammaf_tools::rounding_direction>& directions,
                                 const block_span& span) {
  std::uint64_t sum = 0;
  for (auto d : directions) {
    const tgammaf_tools::scoped_rounding in(d);
    for (std::uint64_t i = span.first_index; i < span.end_index; ++i) {
      sum += tgammaf_tools::bits_of(
          platform_tgamma(static_cast<double>(tgammaf_tools::binary32_from_bits(inputs.input(i)))));
    }
  }
  return sum;
}

}  // namespace tgammaf_verify
