#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test suite: the host with GCC, with GCC and -O3 -ffast-math, with
# Clang, the argument parser's fuzzer, and every cross target (32-bit PowerPC, i686, AArch64,
# 32-bit Arm, s390x, 64-bit PowerPC both ways, RISC-V, MIPS) under qemu or the target's loader.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh build-essential cmake pkgconf clang libclang-rt-14-dev \
  libgtest-dev googletest libbenchmark-dev libmpfr-dev mandoc gnuplot-nox valgrind \
  g++-powerpc-linux-gnu qemu-user dpkg-dev file \
  g++-i686-linux-gnu g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu \
  g++-powerpc64-linux-gnu g++-powerpc64le-linux-gnu g++-riscv64-linux-gnu g++-mips64el-linux-gnuabi64
# The verifier's rigorous check: arb, FLINT's ball arithmetic.
scripts/install-packages.sh libflint-arb-dev
# The full run's test on a one-node Slurm cluster of its own.
scripts/install-packages.sh python3 slurm-wlm munge
# The tools' manual pages (help2man), opened with man-db; the Debian packages, built with
# debhelper and checked with lintian, for the host and, with the cross toolchain, for
# 32-bit PowerPC.
scripts/install-packages.sh help2man man-db debhelper lintian crossbuild-essential-powerpc

passed=0 failed=0
run_workflow() {
  echo "=== $1"
  # A suite passes only if it still has every required test (the fuzzers select their own).
  if cmake --workflow --preset "$1" && { [ "$1" = fuzz ] || scripts/check-required-tests.sh "$1"; }; then
    passed=$((passed + 1))
  else
    echo "=== $1: FAILED"
    failed=$((failed + 1))
  fi
}

for preset in default fast-math clang fuzz; do
  run_workflow "$preset"
done

# Cross targets: build, the suite without MPFR and a strided conversion sweep, each under
# qemu (i686 natively through its loader). Nine builds: on every core.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
for preset in powerpc i686 aarch64 armhf s390x ppc64 ppc64le riscv64 mips64el; do
  run_workflow "$preset"
done

echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
