// SPDX-License-Identifier: MIT
// Measuring tgamma's error on random inputs.
#include "accuracy/bound_check.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <random>

#include "accuracy/gamma_oracle.h"
#include "binary32_rounding.h"
#include "exit_status.h"
#include "files/checked_output.h"
#include "hexfloat.h"
#include "mpfr_gamma.h"
#include "proof/recording_tgamma.h"

namespace tgammaf_verify {

using tgammaf_tools::hexfloat;

// Samples tgamma in each requested direction, measures the results against MPFR, and tracks the
// largest error per direction and overall. The margin tested is the one correctly_rounded_gamma
// relies on to skip MPFR, so its margin-decided answers are only as good as this verdict.
int check_tgamma_error_bound(std::uint64_t inputs_per_direction,
                             const std::vector<tgammaf_tools::rounding_direction>& directions) {
  using tgammaf_tools::binary32_from_bits;
  // The fixed seed makes runs repeatable; the engine carries on across directions, so each one
  // draws different inputs.
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> finite_range(-50.0f, 36.0f);
  double worst = 0;
  std::uint32_t worst_x = 0;
  auto worst_direction = tgammaf_tools::rounding_direction::to_nearest;
  std::uint64_t measured = 0;
  for (auto d : directions) {
    double direction_worst = 0;
    for (std::uint64_t n = 0; n < inputs_per_direction; ++n) {
      // Even n takes raw bit patterns, special values included; odd n concentrates on the interval
      // that the oracle's exact rules mostly leave open.
      const std::uint32_t x =
          (n % 2 == 0) ? static_cast<std::uint32_t>(random()) : tgammaf_tools::bits_of(finite_range(random));
      double y = 0;
      {
        // The inner scope confines direction d to the tgamma call, so the measurement below runs
        // in the restored mode.
        const tgammaf_tools::scoped_rounding in(d);
        y = platform_tgamma(static_cast<double>(binary32_from_bits(x)));
      }
      const double e = tgammaf_tools::binary64_ulp_error(x, y);
      // A negative value counts as no measurement and enters neither the count nor the maxima.
      if (e < 0) continue;
      ++measured;
      direction_worst = std::max(direction_worst, e);
      if (e > worst) {
        worst = e;
        worst_x = x;
        worst_direction = d;
      }
    }
    std::printf("tgamma error bound check, %-7s: largest error %.3f binary64 ulps\n", tgammaf_tools::direction_name(d),
                direction_worst);
  }
  std::printf("tgamma error bound check: %" PRIu64
              " inputs measured; largest %.3f ulps at 0x%08x (%s) rounding %s; "
              "margin assumed %" PRIu64 " ulps\n",
              measured, worst, worst_x, hexfloat(worst_x).c_str(), tgammaf_tools::direction_name(worst_direction),
              tgamma_error_margin_ulps);
  const bool holds = worst <= static_cast<double>(tgamma_error_margin_ulps);
  std::printf("%s\n", holds ? "verdict: the margin holds" : "verdict: the margin is TOO SMALL");
  // Failed output outranks the verdict, since the printed report may be incomplete.
  if (!standard_output_intact()) return exit_trouble;
  return holds ? exit_holds : exit_mismatch;
}

}  // namespace tgammaf_verify
