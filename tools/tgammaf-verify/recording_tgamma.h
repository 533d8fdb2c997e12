// The verifier's tgamma: it forwards to the platform's and remembers, per thread, what
// that returned and which flags were raised by then, so each input costs one tgamma call.
#pragma once

#include <cstdint>

namespace tgammaf_verify {

struct tgamma_record {
  std::uint64_t result_bits;
  unsigned raw_flags;  // fast_flags::raw() right after the platform's tgamma returned
};

extern thread_local tgamma_record last_tgamma;
// Whether the recording reads every flag (precise) or only the fast ones; per thread.
extern thread_local bool precise_flags;

// The platform's tgamma itself, for the baseline timing and the platform comparison.
double platform_tgamma(double x);

}  // namespace tgammaf_verify
