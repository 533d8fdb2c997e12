#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the published lists of inputs not correctly rounded, one per processor, against the
# published full-run lines and the rigorous run here (scripts/full-run/check-list.sh for
# each): every entry on its own, the host's included. That an entry is missing from every
# list at once, none of this can show: completeness comes from the host's full sweep
# against its list (CI's), and the verdict says that it is not checked here.
#
# usage: scripts/check-lists.sh --verifier FILE [--data DIR] [--lists DIR] [--entries-cache DIR] [PRESET...]
#   --verifier  the host's tgammaf-verify, built with arb
#   --data      the published slice lines, DIR/PRESET.txt, and a preset's results that
#               differ in value from the host's, DIR/PRESET-differences.txt (default data/full-run)
#   --lists     where DIR/not-correctly-rounded-PROCESSOR.txt are (default data)
#   --entries-cache
#               where the entries that stood are marked, for the verifier given (see
#               scripts/full-run/check-entries.sh; default: a directory of its own, removed)
#   PRESET      default (x86_64) or a cross preset; default: all ten
#   -h, --help  print this help and exit
# Exit status: 0 when every list's entries are right, 1 when one's are not, 2 on bad usage
# or input.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."

fail() { echo "check-lists: $*" >&2; exit 2; }
verifier="" data=data/full-run lists=data entries_cache="" presets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --verifier|--data|--lists|--entries-cache)
      [ $# -ge 2 ] || fail "$1 needs a value"
      case "$1" in
        --verifier) verifier=$2 ;; --data) data=$2 ;; --lists) lists=$2 ;; --entries-cache) entries_cache=$2 ;;
      esac
      shift 2 ;;
    -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    -*) fail "unknown option '$1'"$'\n'"usage: scripts/check-lists.sh --verifier FILE [--data DIR] [--lists DIR] [--entries-cache DIR] [PRESET...]" ;;
    *) presets+=("$1"); shift ;;
  esac
done
[ -n "$verifier" ] || fail "--verifier is needed"
all=(default i686 powerpc aarch64 armhf s390x ppc64 ppc64le riscv64 mips64el)
[ ${#presets[@]} -gt 0 ] || presets=("${all[@]}")
for preset in "${presets[@]}"; do
  [[ " ${all[*]} " == *" $preset "* ]] || fail "unknown preset '$preset' (one of: ${all[*]})"
done

if [ -z "$entries_cache" ]; then
  entries_cache=$(mktemp -d)
  trap 'rm -rf "$entries_cache"' EXIT
fi
failed=()
for preset in "${presets[@]}"; do
  processor=$preset
  [ "$preset" = default ] && processor=x86_64
  options=(--preset "$preset" --list "$lists/not-correctly-rounded-$processor.txt"
    --host-list "$lists/not-correctly-rounded-x86_64.txt" --data "$data/$preset.txt" --host-data "$data/default.txt"
    --verifier "$verifier" --entries-cache "$entries_cache")
  [ -f "$data/$preset-differences.txt" ] && options+=(--differences "$data/$preset-differences.txt")
  status=0
  scripts/full-run/check-list.sh "${options[@]}" || status=$?
  [ "$status" -le 1 ] || exit "$status"
  [ "$status" -eq 0 ] || failed+=("$preset")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "check-lists: verdict: ${#failed[@]} of ${#presets[@]} list(s) DISAGREE with their results: ${failed[*]}"
  exit 1
fi
echo "check-lists: verdict: ${#presets[@]} list(s): entries right; completeness from the full sweep, not checked here"
