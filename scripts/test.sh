#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test suite: the host with GCC (under et_EE.UTF-8), with GCC and -O3
# -ffast-math, with Clang, the fuzzers, and every cross target (32-bit PowerPC, i686, AArch64,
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
# Everything is installed before the first suite: no test installs anything.
export TGAMMAF_INSTALL_NOTHING=1

# Every suite builds on every core this process may use (or its share, side by side).
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
export CMAKE_BUILD_PARALLEL_LEVEL=${build_jobs:-$(nproc)}

passed=0 failed=0
# run_workflow PRESET [VARIABLE=VALUE]...: the suite, with those in its environment.
run_workflow() {
  echo "=== $1"
  # A suite passes only if it still has every required test (the fuzzers select their own).
  if env "${@:2}" cmake --workflow --preset "$1" && { [ "$1" = fuzz ] || scripts/check-required-tests.sh "$1"; }; then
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
run_workflow default "LOCPATH=$PWD/build/locales" "LC_ALL=$suite_locale"
for preset in fast-math clang fuzz; do
  run_workflow "$preset"
done

# Cross targets: build, the suite without MPFR and a strided conversion sweep, each under
# qemu (i686 natively through its loader). They share nothing, so where cores are free
# (four a suite) several run side by side, each into its own log, printed whole when it
# ends; TGAMMAF_CROSS_SUITES_AT_ONCE overrides how many.
at_once=${TGAMMAF_CROSS_SUITES_AT_ONCE:-$(($(nproc) / 4))}
[[ $at_once =~ ^[0-9]+$ ]] || { echo "test.sh: TGAMMAF_CROSS_SUITES_AT_ONCE: '$at_once' is not a number" >&2; exit 2; }
[ "$at_once" -ge 1 ] || at_once=1
mkdir -p build/logs
declare -A suite_of=()
# finish_one: waits for a suite side by side to end, prints its log and counts it.
finish_one() {
  local pid status=0
  wait -n -p pid || status=$?
  cat "build/logs/${suite_of[$pid]}.log"
  if [ "$status" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  unset "suite_of[$pid]"
}
for preset in powerpc i686 aarch64 armhf s390x ppc64 ppc64le riscv64 mips64el; do
  if [ "$at_once" -eq 1 ]; then
    run_workflow "$preset"
    continue
  fi
  [ ${#suite_of[@]} -lt "$at_once" ] || finish_one
  # Each suite's status is its subshell's: its counts are made here, by finish_one.
  (passed=0 failed=0 CMAKE_BUILD_PARALLEL_LEVEL=${build_jobs:-$(($(nproc) / at_once))}
   run_workflow "$preset"; [ "$failed" -eq 0 ]) > "build/logs/$preset.log" 2>&1 &
  suite_of[$!]=$preset
done
while [ ${#suite_of[@]} -gt 0 ]; do finish_one; done

echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
