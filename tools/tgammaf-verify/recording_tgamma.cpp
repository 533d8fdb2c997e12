// The interposed tgamma of the verifier. tgammaf's reference binds to this definition;
// it reaches the platform's through the next definition in the lookup order.
#include "recording_tgamma.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fast_flags.h"

namespace tgammaf_verify {

thread_local tgamma_record last_tgamma;
thread_local bool precise_flags = true;

namespace {

using tgamma_function = double (*)(double);

tgamma_function find_platform_tgamma() {
  void* next = dlsym(RTLD_NEXT, "tgamma");
  if (next == nullptr) {
    std::fprintf(stderr, "tgammaf-verify: the platform's tgamma is not found: %s\n", dlerror());
    std::exit(2);
  }
  tgamma_function f;
  std::memcpy(&f, &next, sizeof f);
  return f;
}

const tgamma_function next_tgamma = find_platform_tgamma();

}  // namespace

double platform_tgamma(double x) { return next_tgamma(x); }

}  // namespace tgammaf_verify

extern "C" double tgamma(double x) noexcept {
  using namespace tgammaf_verify;
  const double y = next_tgamma(x);
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  last_tgamma = {bits, fast_flags::raw(precise_flags)};
  return y;
}
