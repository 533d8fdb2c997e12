#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a test preset lists every test named in tests/required-tests.txt (or the
# --list file): ctest runs what it has and says nothing of a test that is not there.
# usage: scripts/check-required-tests.sh [--list FILE] PRESET
#        scripts/check-required-tests.sh --help
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."

usage() {
  echo "check-required-tests: $1; usage: scripts/check-required-tests.sh [--list FILE] PRESET" >&2
  exit 2
}
list=tests/required-tests.txt
case "${1:-}" in
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  --list) ;;
  -*) usage "unknown option '$1'" ;;
esac
if [ "${1:-}" = "--list" ]; then
  [ $# -ge 2 ] || usage "--list needs a file"
  list=$2
  shift 2
fi
[ $# -eq 1 ] || usage "one preset expected"
preset=$1
[ -f "$list" ] && [ -r "$list" ] || usage "cannot read the list '$list'"
if ! listed=$(ctest --preset "$preset" -N 2>&1); then
  echo "check-required-tests: ctest cannot list the tests of preset '$preset': $listed" >&2
  exit 2
fi
missing=0
while IFS= read -r name || [ -n "$name" ]; do
  case $name in '' | '#'*) continue ;; esac
  if ! grep -qE "^ *Test +#[0-9]+: ${name}\$" <<<"$listed"; then
    echo "check-required-tests: preset '$preset' lacks the required test $name (from $list)" >&2
    missing=1
  fi
done <"$list"
[ "$missing" -eq 0 ]
