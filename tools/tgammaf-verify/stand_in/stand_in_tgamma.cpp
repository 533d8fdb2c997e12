// SPDX-License-Identifier: MIT
// The stand-in's bookkeeping, shared by every processor's answer.
#include "stand_in/stand_in_tgamma.h"

#include <cerrno>

#include "stand_in_environment.h"

namespace tgammaf_verify {

// Publishes a scripted reply through a thread-local pointer for the object's lifetime, and records
// what the first call found while counting each one.
stand_in_tgamma::stand_in_tgamma(const stand_in_reply& reply) : reply_(reply) { active_stand_in = this; }

stand_in_tgamma::~stand_in_tgamma() { active_stand_in = nullptr; }

const stand_in_reply& stand_in_tgamma::answer_call(std::uint64_t argument_bits) {
  if (calls_ == 0) {
    entry_ = read_entry_state();
    argument_bits_ = argument_bits;
  }
  ++calls_;
  stand_in_environment::raise(reply_.raise);
  errno = reply_.errno_value;
  return reply_;
}

}  // namespace tgammaf_verify
