// SPDX-License-Identifier: MIT
// The function written the obvious way, without the library's alias for tgamma: under
// -ffast-math GCC narrows the call to tgammaf itself. The shared-object check must
// refuse what this builds.
#include <math.h>

extern "C" float tgammaf(float x) noexcept { return static_cast<float>(tgamma(static_cast<double>(x))); }
