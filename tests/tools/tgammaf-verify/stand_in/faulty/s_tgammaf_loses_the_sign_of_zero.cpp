// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it returns +0 for a zero value of either sign. Only
// zeros show it.
#include <math.h>

#include "tgamma_value.h"

extern "C" float tgammaf(float x) noexcept {
  const tgamma_value y = tgamma_of(x);
  return y.magnitude() != 0 ? static_cast<float>(y.value) : binary32_of(0);
}
