#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test suite: the host with GCC (under et_EE.UTF-8), with GCC and -O3
# -ffast-math, with Clang, the fuzzers, and every cross target (32-bit PowerPC, i686, AArch64,
# 32-bit Arm, s390x, 64-bit PowerPC both ways, RISC-V, MIPS) under qemu or the target's loader.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh test
# Everything is installed before the first suite: no test installs anything.
export TGAMMAF_INSTALL_NOTHING=1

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

# The host's suite under a UTF-8 locale whose collation and messages are not English
# (built here from the locales package's sources, into build/locales), so that a script or
# test that sorts, compares or parses text as the caller's locale does fails it.
suite_locale=et_EE.UTF-8
mkdir -p build/locales
localedef -i et_EE -f UTF-8 "build/locales/$suite_locale"
LOCPATH=$PWD/build/locales LC_ALL=$suite_locale run_workflow default
for preset in fast-math clang fuzz; do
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
