// SPDX-License-Identifier: MIT
#include "modes/watched_tgamma.h"

#include <cstring>

#include "proof/recording_tgamma.h"

namespace tgammaf_verify {

double watched_tgamma(double x) noexcept {
  mode_watch& watch = *active_mode_watch;
  // A trap left pending by the widening arrives before the place moves on.
  deliver_pending_traps();
  ++watch.calls;
  std::memcpy(&watch.argument_bits, &x, sizeof x);
  watch.control_at_entry = read_control();
  current_call_place = place_in_tgamma;
  double y = platform_tgamma(x);
  // Through memory as binary64, as tgamma's value is returned; a trap that tgamma's last
  // x87 instruction left pending arrives here, still inside tgamma.
  __asm__ volatile("" : "+m"(y));
  deliver_pending_traps();
  current_call_place = place_after_tgamma;
  watch.flags_after_tgamma = raised_flags_now();
  std::memcpy(&watch.result_bits, &y, sizeof y);
  return y;
}

}  // namespace tgammaf_verify
