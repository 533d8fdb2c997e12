#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The step after a preset's merge: its published list of inputs not correctly rounded,
# checked against this run (scripts/full-run/check-list.sh). The slices run here are given
# as digests, so the blocks whose values differ from the host's are dumped by both
# verifiers and each differing result decided by its enclosure; the other slices are
# taken from the published lines, which the merge has just compared with this run.
#
# usage: check-run-list.sh [--entries-cache DIR] OUT PRESET DATA BUILD_ROOT FROM TO
#   --entries-cache  passed to check-list.sh: where the list's entries that stood are marked
#   OUT         the run's directory (OUT/PRESET, and the host's OUT/default)
#   DATA        the published lines, DATA/PRESET.txt; the lists are in DATA/..
#   BUILD_ROOT  where the presets were built (BUILD_ROOT/default/build for the host's verifier)
#   FROM, TO    the run's inputs: only a run over every input checks a list
# Exit status: that of check-list.sh; 0 with a message when nothing is checked (a run over
# part of the inputs, or without the host's build), which the message says.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
source "$here/slices.sh"

fail() { echo "check-run-list: $*" >&2; exit 2; }
entries_cache=()
if [ "${1:-}" = --entries-cache ]; then
  [ $# -ge 2 ] || fail "--entries-cache needs a value"
  entries_cache=(--entries-cache "$2")
  shift 2
fi
[ $# -eq 6 ] || fail "usage: check-run-list.sh [--entries-cache DIR] OUT PRESET DATA BUILD_ROOT FROM TO"
out=$1 preset=$2 data=$3 build_root=$4 from=$5 to=$6
dir=$out/$preset
if [ "$((0x$from))" -ne 0 ] || [ "$((0x$to))" -ne $(((1 << 32) - 1)) ]; then
  echo "$preset: list not checked: this run covers 0x$from..0x$to, not every input (scripts/check-lists.sh checks the published lists)"
  exit 0
fi
verifier=$build_root/default/build/bin/tgammaf-verify
if [ ! -x "$verifier" ]; then
  echo "$preset: list not checked: no host verifier in $build_root/default (run the default preset too, or scripts/check-lists.sh)"
  exit 0
fi
processor=$preset
[ "$preset" = default ] && processor=x86_64
lists=$(dirname "$data")

[ -f "$dir/run.conf" ] || fail "$dir/run.conf: no such file (scripts/full-run.sh writes it)"
slice_bits="" emulator="" target_verifier=""
while IFS='=' read -r key value; do
  case "$key" in
    slice_bits) slice_bits=$value ;;
    emulator) emulator=$value ;;
    verifier) target_verifier=$value ;;
  esac
done < "$dir/run.conf"

# This run's lines where it ran every slice (the merge wrote them), else the published ones.
slice_lines() {
  local preset_dir=$1 published=$2
  if [ -f "$preset_dir/slices.txt" ] && [ "$(grep -c . "$preset_dir/slices.txt")" -eq $((1 << (32 - slice_bits))) ]; then
    echo "$preset_dir/slices.txt"
  else
    echo "$published"
  fi
}
options=(--preset "$preset" --list "$lists/not-correctly-rounded-$processor.txt"
  --host-list "$lists/not-correctly-rounded-x86_64.txt" --verifier "$verifier"
  --data "$(slice_lines "$dir" "$data/$preset.txt")" --host-data "$(slice_lines "$out/default" "$data/default.txt")")
[ -f "$data/$preset-differences.txt" ] && options+=(--differences "$data/$preset-differences.txt")

# The digests of the slices that both this preset and the host ran here.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
covered=0
if [ "$preset" != default ]; then
  for done in "$dir"/slice-*.done; do
    [ -f "$done" ] || continue
    name=$(basename "$done" .done)
    [ -f "$out/default/$name.done" ] || continue
    # The marks vouch for the digests read here, as they did for the merge.
    full_run_check_done "$dir" "$name" && full_run_check_made_by "$dir" "$name" || exit 2
    full_run_check_done "$out/default" "$name" && full_run_check_made_by "$out/default" "$name" || exit 2
    tail -n +2 "$dir/$name.digest" >> "$scratch/target.digest"
    tail -n +2 "$out/default/$name.digest" >> "$scratch/host.digest"
    covered=$((covered + 1))
  done
fi
if [ "$covered" -gt 0 ]; then
  for side in target host; do
    { echo "$full_run_digest_header"; cat "$scratch/$side.digest"; } > "$scratch/$side.joined"
  done
  options+=(--digest "$scratch/target.joined" --host-digest "$scratch/host.joined" --target-verifier "$emulator $target_verifier")
fi
"$here/check-list.sh" "${options[@]}" "${entries_cache[@]}"
