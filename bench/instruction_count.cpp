// SPDX-License-Identifier: MIT
// Calls tgammaf over a fixed input set, for callgrind: the instructions of tgammaf beyond
// those of the tgamma it calls are its whole cost.
#include <math.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

int main() {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> finite_range(-40.0f, 36.0f);
  float sum = 0;
  for (int i = 0; i < 100000; ++i) {
    float x = finite_range(random);
    if (i % 2 != 0) {
      const std::uint32_t u = static_cast<std::uint32_t>(random());
      std::memcpy(&x, &u, 4);
    }
    sum += tgammaf(x);
  }
  std::printf("%a\n", static_cast<double>(sum));
  return 0;
}
