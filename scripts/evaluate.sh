#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library and the evaluator (configuring the host build, which needs GoogleTest,
# MPFR and arb for its tests and tools), then evaluates tgammaf for the given arguments.
# usage: scripts/evaluate.sh [tgammaf options and arguments], e.g. 5 0.5 -34.5 -r all
#        scripts/evaluate.sh --help   (this help; tgammaf's own options: scripts/evaluate.sh -- --help)
set -euo pipefail
cd "$(dirname "$0")/.."

# tgammaf's options, known here so that a misspelt one is refused before anything is
# installed or built; a number may begin with '-' (-34.5, -inf, -nan), and tgammaf
# reads the numbers and the values of the options itself.
usage_line="usage: scripts/evaluate.sh [tgammaf options and arguments]"
for argument in "$@"; do
  case "$argument" in
    --) break ;;
    -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    --bits | --bits=* | --rounding | --rounding=* | --mpfr | -b* | -r*) ;;
    -[0-9.]* | -[iI][nN][fF]* | -[nN][aA][nN]*) ;;
    -?*) printf 'evaluate: unknown option %s\n%s\n' "'$argument'" "$usage_line" >&2; exit 2 ;;
  esac
done

scripts/install-packages.sh evaluate >&2
cmake --preset default >/dev/null
cmake --build --preset default --target tgammaf_evaluator -j "$(nproc)" >/dev/null
exec build/default/bin/tgammaf "$@"
