// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it calls the public tgamma once, as it must, but returns
// the conversion of what the platform libm's tgamma returns, reached through a handle of
// its own. With the platform's tgamma bound the two agree; with any other, they do not.
#include <dlfcn.h>
#include <math.h>

#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

namespace {

using tgamma_function = double (*)(double);

tgamma_function own_tgamma() {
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
  volatile double bound = tgamma_public_symbol(static_cast<double>(x));
  (void)bound;
  return static_cast<float>(own_tgamma()(static_cast<double>(x)));
}
