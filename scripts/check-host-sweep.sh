#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the digest of CI's exhaustive sweep on the host: every binary32 input in each of
# the four directions, and slice by slice the results published in data/full-run/default.txt.
#
# usage: scripts/check-host-sweep.sh DIGEST
#        scripts/check-host-sweep.sh --help
#   DIGEST  the sweep's --digest file; its output must be beside it, the same name ending
#           in .log, and show 0 conversion mismatches
# Exit status: 0 when the sweep covered 2^32 inputs per direction and agrees with the
# published lines; 1 when it does not; 2 on bad usage.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."

fail() { echo "check-host-sweep: $*" >&2; exit 2; }
usage_line="usage: scripts/check-host-sweep.sh DIGEST"
case "${1:-}" in
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  -*) fail "unknown option '$1'"$'\n'"$usage_line" ;;
esac
[ $# -eq 1 ] || fail "$usage_line"
digest=$1
[ -f "$digest" ] || fail "$digest: no such file"

# A sweep whose range shrank still proves what it checked: only the count shows it.
if ! awk -v file="$digest" '
    /^#/ { next }
    { inputs[$1] += $3; lines[$1]++ }
    END {
      split("nearest zero up down", direction, " ")
      for (i = 1; i <= 4; i++) {
        d = direction[i]
        if (inputs[d] != 4294967296 || lines[d] != 65536) {
          printf "check-host-sweep: %s: %.0f inputs in %d block(s) rounding %s, not 4294967296 (2^32) in 65536\n", file, inputs[d], lines[d], d > "/dev/stderr"
          bad = 1
        }
      }
      exit bad
    }' "$digest"; then
  echo "check-host-sweep: the sweep did not cover every input" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/default"
scripts/full-run/merge.sh --out "$scratch" --preset default --slice-bits 26 --slices 0-63 \
  --data data/full-run/default.txt --host-digest "$digest"
