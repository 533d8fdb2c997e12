// SPDX-License-Identifier: MIT
// A deliberately wrong tgammaf: it returns zero and never calls tgamma, so nothing about
// it can be proven.
extern "C" float tgammaf(float x) noexcept {
  (void)x;
  return 0.0f;
}
