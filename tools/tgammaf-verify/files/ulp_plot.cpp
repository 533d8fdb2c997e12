// SPDX-License-Identifier: MIT
// Sampling the ulp error over (-40, 36) for gnuplot.
#include "files/ulp_plot.h"

#include <cstdint>
#include <cstdio>

#include "accuracy/gamma_oracle.h"
#include "binary32_rounding.h"
#include "proof/recording_tgamma.h"

namespace tgammaf_verify {

plot_counts write_plot(output_file& out, binary32_function ours, binary32_function platform) {
  plot_counts counts;
  using tgammaf_tools::bits_of;
  std::fputs("# x ours_ulp_error platform_ulp_error (round to nearest)\n", out.stream());
  for (std::uint64_t i = 0; i < 40000; ++i) {
    // The product stays below 2^24, so it is exact and only the division and the sum can round: i
    // = 20000 gives -40 + 38 = -2, and the last i stays just under 36.
    const float x = -40.0f + 76.0f * static_cast<float>(i) / 40000.0f;
    const std::uint32_t xb = bits_of(x);
    const double y = platform_tgamma(static_cast<double>(x));
    const double our_error = estimated_ulp_error(xb, bits_of(y), bits_of(ours(x)));
    const double their_error = estimated_ulp_error(xb, bits_of(y), bits_of(platform(x)));
    ++counts.sampled;
    // Both errors must be below the limit, so one large value drops the whole line; a NaN fails
    // the comparison and drops it too.
    if (our_error < 1e6 && their_error < 1e6) {
      std::fprintf(out.stream(), "%g %g %g\n", x, our_error, their_error);
      ++counts.written;
    }
  }
  return counts;
}

}  // namespace tgammaf_verify
