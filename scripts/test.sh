#!/usr/bin/env bash
# Builds and runs every test suite: the host with GCC, with GCC and -O3 -ffast-math, with
# Clang, the argument parser's fuzzer, and 32-bit PowerPC under qemu-ppc.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build-essential cmake pkgconf clang libclang-rt-14-dev \
  libgtest-dev googletest libbenchmark-dev libmpfr-dev mandoc gnuplot-nox valgrind \
  g++-powerpc-linux-gnu qemu-user

status=0
for preset in default fast-math clang fuzz powerpc; do
  echo "=== $preset"
  if ! cmake --workflow --preset "$preset"; then
    echo "=== $preset: FAILED"
    status=1
  fi
done
exit $status
