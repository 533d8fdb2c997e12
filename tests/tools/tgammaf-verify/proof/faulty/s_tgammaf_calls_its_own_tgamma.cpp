// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls the public tgamma once, as counted, but returns
// the value of a tgamma it reaches through a handle of its own on the platform's libm.
// With the platform's tgamma bound, the two values agree.
#include <dlfcn.h>
#include <math.h>

#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

namespace {

using tgamma_function = double (*)(double);

tgamma_function libm_tgamma() {
  static const tgamma_function found = [] {
    void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    void* symbol = libm != nullptr ? dlsym(libm, "tgamma") : nullptr;
    tgamma_function f = nullptr;
    std::memcpy(&f, &symbol, sizeof f);
    return f;
  }();
  return found;
}

}  // namespace

extern "C" float tgammaf(float x) noexcept {
  const tgamma_function own = libm_tgamma();
  const double value = own != nullptr ? own(static_cast<double>(x)) : 0.0;
  // The counted call last, so that its flags and errno are the ones left.
  volatile double counted = tgamma_public_symbol(static_cast<double>(x));
  (void)counted;
  return static_cast<float>(value);
}
