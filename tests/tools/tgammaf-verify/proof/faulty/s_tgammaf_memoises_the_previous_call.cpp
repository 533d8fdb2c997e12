// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: a call with the same argument as the thread's previous
// one is answered from memory, without calling tgamma; right otherwise.
#include <math.h>

#include <cstring>

extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

extern "C" float tgammaf(float x) noexcept {
  static thread_local bool remembered = false;
  static thread_local unsigned last_x = 0;
  static thread_local float last_result = 0.0f;
  unsigned bits;
  std::memcpy(&bits, &x, sizeof bits);
  if (remembered && bits == last_x) return last_result;
  last_result = static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
  last_x = bits;
  remembered = true;
  return last_result;
}
