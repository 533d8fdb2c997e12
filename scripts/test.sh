#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test suite: the host with GCC, with GCC and -O3 -ffast-math, with
# Clang, the argument parser's fuzzer, and every cross target (32-bit PowerPC, i686, AArch64,
# 32-bit Arm, s390x, 64-bit PowerPC both ways, RISC-V, MIPS) under qemu or the target's loader.
# usage: scripts/test.sh
#        scripts/test.sh --help
set -euo pipefail
cd "$(dirname "$0")/.."
case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) printf 'test: unknown option or argument %s\nusage: scripts/test.sh\n' "'$1'" >&2; exit 2 ;;
esac

scripts/install-packages.sh test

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
