#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One slice of the full run: a Slurm array task (the slice is SLURM_ARRAY_TASK_ID) or a
# step of the local loop.
#
# usage: run-slice.sh DIR [SLICE]
#   DIR    a preset's output directory, holding the run.conf that scripts/full-run.sh wrote
#   SLICE  the slice number (default: $SLURM_ARRAY_TASK_ID plus FULL_RUN_FIRST_SLICE, 0
#          when unset: array indices stop at Slurm's MaxArraySize, 1001 by default)
#
# The verifier writes to temporary names, renamed when it has finished the slice, proof
# held or not; then DIR/slice-NN.done marks it, with the SHA-256 of the digest and log. A
# task holds DIR/slice-NN.lock while it runs the slice, so a second one waits for it. A
# slice marked done is not run again; one whose files no longer match its mark is refused
# (exit 2) until its .done is removed. A
# verifier that fails or is killed leaves the slice unmarked and this task exits non-zero;
# a requeued task starts the slice afresh. Threads: the CPUs Slurm gave the task
# (SLURM_CPUS_PER_TASK, 1 when unset), or outside Slurm FULL_RUN_THREADS or nproc.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
source "$(dirname "$0")/slices.sh"

fail() { echo "run-slice: $*" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || fail "usage: run-slice.sh DIR [SLICE]"
dir=$1
if [ $# -eq 2 ]; then
  slice=$2
  [[ $slice =~ ^[0-9]+$ ]] || fail "slice '$slice' is not a number"
else
  [[ ${SLURM_ARRAY_TASK_ID:-} =~ ^[0-9]+$ ]] || fail "no slice number (give one, or run as a Slurm array task)"
  [[ ${FULL_RUN_FIRST_SLICE:-0} =~ ^[0-9]+$ ]] || fail "FULL_RUN_FIRST_SLICE is not a number"
  slice=$((10#$SLURM_ARRAY_TASK_ID + 10#${FULL_RUN_FIRST_SLICE:-0}))
fi
slice=$((10#$slice))
[ -f "$dir/run.conf" ] || fail "$dir/run.conf: no such file (scripts/full-run.sh writes it)"

slice_bits="" emulator="" verifier="" library=""
while IFS='=' read -r key value; do
  case "$key" in
    slice_bits) slice_bits=$value ;;
    emulator) emulator=$value ;;
    verifier) verifier=$value ;;
    library) library=$value ;;
    verifier_sha256 | library_sha256 | libm_sha256 | loader_sha256) ;;
    *) fail "$dir/run.conf: unknown key '$key'" ;;
  esac
done < "$dir/run.conf"
[[ $slice_bits =~ ^[0-9]+$ ]] && [ -x "$verifier" ] || fail "$dir/run.conf: no slice_bits or no verifier"
read -r -a emulator_command <<< "$emulator"

if [ -n "${SLURM_JOB_ID:-}" ]; then
  threads=${SLURM_CPUS_PER_TASK:-1}
else
  threads=${FULL_RUN_THREADS:-$(nproc)}
fi

name=$(full_run_slice_name "$slice")
first=$(full_run_slice_first "$slice" "$slice_bits")
last=$(full_run_slice_last "$slice" "$slice_bits")
full_run_lock "$dir/$name.lock" "$name" || fail "$dir/$name.lock: cannot lock it"
# The files that run now must be those that run.conf records (a rebuild since, or a
# replaced --library, would be marked as what it is not).
[ "$(full_run_identity "$verifier" "$library" "$emulator")" = "$(full_run_conf_identity "$dir/run.conf")" ] ||
  fail "$dir/run.conf: its verifier, library, libm or loader is not the one it records (SHA-256 now: $(full_run_identity "$verifier" "$library" "$emulator" | tr '\n' ' ')); run scripts/full-run.sh again"
if [ -f "$dir/$name.done" ]; then
  full_run_check_done "$dir" "$name" || fail "$name 0x$first..0x$last: marked done, but its files are not those it vouches for"
  full_run_check_made_by "$dir" "$name" || fail "$name 0x$first..0x$last: marked done by another run"
  echo "$name 0x$first..0x$last: done already"
  exit 0
fi
rm -f "$dir/$name.digest.partial" "$dir/$name.log.partial" "$dir/$name.done.partial"

args=(--from "$first" --to "$last" --no-accuracy --threads "$threads" --digest "$dir/$name.digest.partial")
[ -n "$library" ] && args+=(--library "$library")
status=0
"${emulator_command[@]}" "$verifier" "${args[@]}" > "$dir/$name.log.partial" 2>&1 || status=$?
mismatches=$(full_run_log_mismatches "$dir/$name.log.partial")
# 0 with no mismatch, or 1 with some: the slice was checked to its end either way.
if { [ "$status" -eq 0 ] && [ "$mismatches" = 0 ]; } || { [ "$status" -eq 1 ] && [ "${mismatches:-0}" -gt 0 ]; }; then
  if ! full_run_check_digest "$dir/$name.digest.partial" "$slice" "$slice_bits"; then
    mv "$dir/$name.log.partial" "$dir/$name.log"
    echo "$name 0x$first..0x$last: the verifier's digest is not that of the slice" >&2
    exit 3
  fi
  mv "$dir/$name.digest.partial" "$dir/$name.digest"
  mv "$dir/$name.log.partial" "$dir/$name.log"
  full_run_mark_done "$dir" "$name" "$mismatches" || fail "$dir/$name.done: cannot write it"
  read -r wall cpu <<< "$(full_run_log_times "$dir/$name.log")"
  echo "$name 0x$first..0x$last: $mismatches mismatch(es), ${wall:-?} s wall, ${cpu:-?} s processor"
  exit 0
fi
mv "$dir/$name.log.partial" "$dir/$name.log"
rm -f "$dir/$name.digest.partial"
echo "$name 0x$first..0x$last: the verifier failed (status $status), see $dir/$name.log" >&2
[ "$status" -ne 0 ] || status=3
exit "$status"
