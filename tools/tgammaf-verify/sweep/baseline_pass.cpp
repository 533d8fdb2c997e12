// SPDX-License-Identifier: MIT
// Plain tgamma over the sweep's inputs: what the proof's cost is measured against.
#include "sweep/baseline_pass.h"

#include <atomic>

#include "binary32_rounding.h"
#include "proof/recording_tgamma.h"

namespace tgammaf_verify {

sweep_time time_plain_tgamma(const sweep_driver& driver, const input_sequence& inputs,
                             const std::vector<tgammaf_tools::rounding_direction>& directions) {
  std::atomic<std::uint64_t> checksum{0};  // keeps the calls from being dropped
  return driver.run("plain tgamma", [&](unsigned, const block_span& span) {
    std::uint64_t sum = 0;
    for (auto d : directions) {
      const tgammaf_tools::scoped_rounding in(d);
      for (std::uint64_t i = span.first_index; i < span.end_index; ++i) {
        sum += tgammaf_tools::bits_of(
            platform_tgamma(static_cast<double>(tgammaf_tools::binary32_from_bits(inputs.input(i)))));
      }
    }
    checksum.fetch_add(sum, std::memory_order_relaxed);
  });
}

}  // namespace tgammaf_verify
