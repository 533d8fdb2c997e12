// SPDX-License-Identifier: MIT
/* A tgamma to preload: recognisable by its constant result, 42. */
double tgamma(double x) {
  (void)x;
  return 42.0;
}
