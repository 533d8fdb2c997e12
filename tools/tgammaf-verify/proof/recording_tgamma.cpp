// SPDX-License-Identifier: MIT
// The interposed tgamma of the verifier. tgammaf's reference binds to this definition (the
// executable exports it, so a library loaded later binds to it too); it reaches the
// platform's through the next definition in the lookup order.
#include "proof/recording_tgamma.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exit_status.h"
#include "modes/watched_tgamma.h"
#include "stand_in/stand_in_tgamma.h"

namespace tgammaf_verify {
namespace {

using tgamma_function = double (*)(double);

tgamma_function find_platform_tgamma() {
  void* next = dlsym(RTLD_NEXT, "tgamma");
  if (next == nullptr) {
    std::fprintf(stderr, "tgammaf-verify: the platform's tgamma is not found: %s\n", dlerror());
    std::exit(exit_trouble);
  }
  tgamma_function f;
  std::memcpy(&f, &next, sizeof f);
  return f;
}

const tgamma_function next_tgamma = find_platform_tgamma();

thread_local tgamma_recording* active_recording = nullptr;

}  // namespace

tgamma_recording::tgamma_recording(flag_reading how) : how_(how), outer_(active_recording) { active_recording = this; }

tgamma_recording::~tgamma_recording() { active_recording = outer_; }

double platform_tgamma(double x) { return next_tgamma(x); }

}  // namespace tgammaf_verify

namespace tgammaf_verify {
namespace {

// Apart from the interposed tgamma, so that the stand-in's reply stays its tail call: on
// x87, code around it would store the value as a double and drop the bits beyond.
[[gnu::noinline]] double recorded_tgamma(double x) noexcept {
  tgamma_recording* const recording = active_recording;
  if (recording == nullptr) return next_tgamma(x);
  recording->enter();
  const double y = next_tgamma(x);
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  recording->note(bits);
  return y;
}

}  // namespace
}  // namespace tgammaf_verify

extern "C" double tgamma(double x) noexcept {
  using namespace tgammaf_verify;
  // The stand-in's reply in place of the platform's value; nothing is recorded.
  if (active_stand_in != nullptr) return tgammaf_verify_stand_in_answer(&x);
  // A caller's mode being checked: the call's place and what tgamma found and returned.
  if (active_mode_watch != nullptr) return watched_tgamma(x);
  return recorded_tgamma(x);
}
