#!/usr/bin/env bash
# Builds and runs every test suite: the host with GCC, with GCC and -O3 -ffast-math, with
# Clang, the argument parser's fuzzer, and 32-bit PowerPC under qemu-ppc.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build-essential cmake pkgconf clang libclang-rt-14-dev \
  libgtest-dev googletest libbenchmark-dev libmpfr-dev mandoc gnuplot-nox valgrind \
  g++-powerpc-linux-gnu qemu-user dpkg-dev
# The verifier's rigorous check: arb, FLINT's ball arithmetic.
scripts/install-packages.sh libflint-arb-dev

passed=0 failed=0
for preset in default fast-math clang fuzz powerpc; do
  echo "=== $preset"
  if cmake --workflow --preset "$preset"; then
    passed=$((passed + 1))
  else
    echo "=== $preset: FAILED"
    failed=$((failed + 1))
  fi
done
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
