// SPDX-License-Identifier: MIT
// The stand-in's bookkeeping, shared by every processor's answer.
#include "stand_in/stand_in_tgamma.h"

#include <cerrno>

#include "stand_in_environment.h"

namespace tgammaf_verify {

stand_in_tgamma::stand_in_tgamma(const stand_in_reply& reply) : reply_(reply) { active_stand_in = this; }

stand_in_tgamma::~stand_in_tgamma() { active_stand_in = nullptr; }

const stand_in_reply& stand_in_tgamma::answer_call(std::uint64_t argument_bits) {
  const int errno_now = errno;
  if (calls_ == 0) {
    argument_bits_ = argument_bits;
    errno_at_entry_ = errno_now;
    flags_at_entry_ = stand_in_environment::raised();
    rounding_mode_at_entry_ = stand_in_environment::rounding_mode();
  }
  ++calls_;
  stand_in_environment::raise(reply_.raise);
  errno = reply_.errno_value;
  return reply_;
}

}  // namespace tgammaf_verify
