// SPDX-License-Identifier: MIT
/* Prints the bits of tgammaf of one binary32 bit pattern, given in hex. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s BITS\n", argv[0]);
    return 2;
  }
  uint32_t x_bits = (uint32_t)strtoul(argv[1], NULL, 16);
  float x;
  memcpy(&x, &x_bits, sizeof x);
  float r = tgammaf(x);
  uint32_t r_bits;
  memcpy(&r_bits, &r, sizeof r_bits);
  printf("0x%08x\n", (unsigned)r_bits);
  return 0;
}
