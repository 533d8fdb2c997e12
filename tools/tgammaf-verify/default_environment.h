// The floating-point environment a program starts in. The proof is defined for the C
// runtime's default one; the verifier checks it at entry and never resets it, so that a
// start-up change (a -ffast-math start file, a preloaded library) is seen, not hidden.
#pragma once

#include <string>

namespace tgammaf_verify {

// Empty when the calling thread's environment is the default; else what differs.
std::string departures_from_default_environment();

}  // namespace tgammaf_verify
