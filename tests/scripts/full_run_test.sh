#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/full-run.sh run here, without Slurm, over 8 slices of 2^17 inputs (1.0 to
# 1.125): the sharded digest equals an unsharded one, a rerun and a published slice are
# skipped, a changed published line, a wrong result and a killed task each fail the run.
#
# usage: full_run_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: full_run_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY" >&2; exit 2; }
source_dir=$1 work=$2 wrong=$3 killed=$4
rm -rf "$work"
mkdir -p "$work"
range=(--from 3f800000 --to 3f8fffff --slice-bits 17 --threads 2 --local --build-root "$work/build")

# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
full_run() { "$source_dir/scripts/full-run.sh" "${range[@]}" "$@"; }

expect sharded 0 "default: verdict: every slice holds and agrees" full_run --out "$work/runs" --data "$work/data" default
verifier=$work/build/default/build/bin/tgammaf-verify
"$verifier" --from 3f800000 --to 3f8fffff --no-accuracy --threads 2 --digest "$work/whole.digest" > /dev/null
expect sharded_equals_whole 0 "64 and 64 block digest.*verdict: the digests agree" \
  "$verifier" --compare "$work/whole.digest" "$work/runs/default/target.digest"
expect rerun_skips_done_slices 0 "default: 0 of 8 slice\(s\) to run" full_run --out "$work/runs" --data "$work/data" default

expect publish 0 "default: 8 slice\(s\) added" full_run --out "$work/runs" --data "$work/data" --publish default
expect published_slices_are_skipped_and_said_unchecked 1 "0 of 8 slice\(s\) to run.*8 taken as published.*default: verdict: nothing checked: 0 slices checked here; 8 taken from the published lines, not run again: --recheck checks them" \
  full_run --out "$work/elsewhere" --data "$work/data" default
# One slice's published result changed: rechecked, that slice differs.
awk '$1 == "3f840000" { $3 = (substr($3, 1, 1) == "0" ? "1" : "0") substr($3, 2) } { print }' \
  "$work/data/default.txt" > "$work/changed.txt"
mv "$work/changed.txt" "$work/data/default.txt"
expect recheck_reports_a_changed_slice 1 "slice-8130 0x3f840000..0x3f85ffff: DIFFERS from its published line" \
  full_run --out "$work/recheck" --data "$work/data" --recheck default

expect wrong_library 1 "slice-8130 0x3f840000..0x3f85ffff: [1-9][0-9]* conversion MISMATCH.*verdict: FAILED" \
  full_run --out "$work/wrong" --data "$work/data" --library "$wrong" default
expect killed_task 1 "slice-8131 0x3f860000..0x3f87ffff: the verifier failed \(status 137\).*slice-8131 0x3f860000..0x3f87ffff: not done.*verdict: FAILED" \
  full_run --out "$work/killed" --data "$work/data" --library "$killed" default
if [ -e "$work/killed/default/slice-8131.done" ] || [ -e "$work/killed/default/slice-8131.digest" ] ||
   [ "$(ls "$work/killed/default"/slice-*.done | wc -l)" -ne 7 ]; then
  echo "FAILED killed_task: the killed slice is marked, or the others are not"
  failures=$((failures + 1))
fi
expect killed_slice_runs_again 1 "default: 1 of 8 slice\(s\) to run.*slice-8131.*not done" \
  full_run --out "$work/killed" --data "$work/data" --library "$killed" default
expect another_run_in_the_same_directory 2 "holds slices of another run" \
  full_run --out "$work/killed" --data "$work/data" default

echo "full-run here: $failures failed"
[ "$failures" -eq 0 ]
