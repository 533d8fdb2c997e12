#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks each entry of a list of inputs not correctly rounded on its own, by the host's
# verifier: its rigorous run over the entry's inputs in its direction, against the list.
# That run computes the result (the tgammaf that the verifier checks, run here) and
# decides the correct value by the enclosure of Gamma(x), so an entry stands only if
# every input of its range is not correctly rounded there, with the got and correct bits
# it lists. What it cannot show is an entry missing: completeness comes from a sweep over
# every input (or from the digests), not from here.
#
# usage: check-entries.sh --verifier FILE --list FILE [--skip FILE] [--jobs N] [--cache DIR]
#   --verifier  the host's tgammaf-verify, built with arb
#   --list      the list, each of whose entries is checked
#   --skip      "direction input" per line: where the processor's result differs from the
#               host's, so that the host's run does not show it; an entry holding such an
#               input is left to the caller, which decides it
#   --jobs      verifier runs at once (default: the CPUs this process may use, at most 4)
#   --cache     a directory where an entry that stood is marked by its five fields, so
#               that the lists of one check share its runs; it is for one verifier, whose
#               SHA-256 its first use records in it
# Exit status: 0 when every entry stands; 1 when one does not (each named with its line
# and what the run showed); 2 on bad usage, or a list or verifier that cannot be used.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C

fail() { echo "check-entries: $*" >&2; exit 2; }
verifier="" list="" jobs="" cache="" skip=""
while [ $# -gt 0 ]; do
  case "$1" in
    --verifier|--list|--jobs|--cache|--skip) [ $# -ge 2 ] || fail "$1 needs a value" ;;
    *) fail "unknown option '$1'" ;;
  esac
  case "$1" in
    --verifier) verifier=$2 ;;
    --list) list=$2 ;;
    --jobs) jobs=$2 ;;
    --cache) cache=$2 ;;
    --skip) skip=$2 ;;
  esac
  shift 2
done
[ -n "$verifier" ] || fail "--verifier is needed"
[ -n "$list" ] || fail "--list is needed"
[ -x "$verifier" ] && [ -f "$verifier" ] || fail "--verifier: $verifier is not an executable"
[ -f "$list" ] || fail "--list: $list: no such file"
[ -z "$skip" ] || [ -f "$skip" ] || fail "--skip: $skip: no such file"
if [ -z "$jobs" ]; then
  jobs=$(nproc)
  [ "$jobs" -le 4 ] || jobs=4
fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || fail "--jobs: '$jobs' is not a positive number"
[ -z "$cache" ] || [ -d "$cache" ] || fail "--cache: $cache is no directory"
if [ -n "$cache" ]; then
  verifier_sum=$(sha256sum < "$verifier") || fail "--verifier: cannot read $verifier"
  [ -f "$cache/verifier.sha256" ] || echo "${verifier_sum%% *}" > "$cache/verifier.sha256" ||
    fail "--cache: cannot write $cache/verifier.sha256"
  [ "$(cat "$cache/verifier.sha256")" = "${verifier_sum%% *}" ] ||
    fail "--cache: $cache holds the entries of another verifier than $verifier"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# "line direction first last key" per entry, the key (its five fields) naming it in the
# cache; the verifier's reader judges the rest of the line.
awk 'function hex(s,  i, v) { s = tolower(s); sub(/^0x/, "", s); v = 0
       for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
  FILENAME == ARGV[1] { if (NF) { direction[++n] = $1; input[n] = hex($2) } next }
  /^#/ || /^$/ { next }
  { for (k = 1; k <= n; k++) if (direction[k] == $1 && input[k] >= hex($2) && input[k] <= hex($3)) { skipped++; next }
    print FNR, $1, $2, $3, $1 "-" $2 "-" $3 "-" $4 "-" $5 }
  END { print skipped + 0 > "/dev/stderr" }' "${skip:-/dev/null}" "$list" 2> "$scratch/skipped" > "$scratch/entries"
skipped=$(cat "$scratch/skipped")
[ -s "$scratch/entries" ] || { echo "check-entries: $list: no entry to check here ($skipped at results that differ from the host's)"; exit 0; }
# One run per entry not marked in the cache, each in a file of its own; a run's status is
# its last line.
while read -r number direction first last key; do
  if [ -n "$cache" ] && [ -f "$cache/$key" ]; then
    echo "status 0 (cached)" > "$scratch/$number.out"
  else
    echo "$number $direction $first $last $key"
  fi
done < "$scratch/entries" > "$scratch/to-run"
export verifier list scratch
xargs -P "$jobs" -L 1 bash -c '
  out=$scratch/$1.out status=0
  "$verifier" --rigorous --from "$3" --to "$4" --directions "$2" --threads 1 --expected-list "$list" > "$out" 2>&1 ||
    status=$?
  echo "status $status" >> "$out"' entry < "$scratch/to-run" ||
  fail "cannot run $verifier on the entries of $list"

contradicted=0 count=0
while read -r number direction first last key; do
  count=$((count + 1))
  out=$scratch/$number.out
  status=$(tail -n 1 "$out")
  case "$status" in
    "status 0 (cached)") ;;
    "status 0")
      grep -q "^verdict: .*the list of inputs not correctly rounded holds; the rigorous check holds$" "$out" ||
        fail "$verifier at $list:$number ($direction $first..$last): exit 0 without the verdict of a rigorous run against the list"
      [ -z "$cache" ] || : > "$cache/$key" || fail "--cache: cannot write $cache/$key"
      ;;
    "status 1")
      contradicted=$((contradicted + 1))
      echo "check-entries: $list:$number: $direction $first..$last does not stand: $(grep -E "^(the list's line|in the list but|not in the list|conversion mismatches: [1-9])" "$out" | paste -sd ';' || true)"
      ;;
    *)
      sed 's/^/  /' "$out" >&2
      fail "$verifier at $list:$number ($direction $first..$last): $status; the list or the verifier cannot be used (see above)"
      ;;
  esac
done < "$scratch/entries"
if [ "$contradicted" -gt 0 ]; then
  echo "check-entries: $list: verdict: $contradicted of $count entr(ies) do NOT stand against the rigorous run here"
  exit 1
fi
echo "check-entries: $list: $count entries, each standing against the rigorous run here (the result computed here, the correct value by its enclosure); $skipped at results that differ from the host's, left to their decisions"
