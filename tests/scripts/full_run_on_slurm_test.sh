#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/full-run.sh on a real Slurm: a one-node cluster (scripts/one-node-slurm.sh:
# munged, slurmctld, slurmd) with its configuration, keys, ports, state and logs in
# WORK_DIR, after the cluster script's refusals. The host and i686 run as job arrays of
# 8 slices of 2^17 inputs, merged after them, and must equal an unsharded run;
# a tgammaf wrong at one input and one whose task is killed must each fail the merge
# and the command. The daemons are stopped by their pids, whatever happens.
#
# usage: full_run_on_slurm_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY
# Exit status 77 (skipped) when not root: munged runs as the munge user and slurmd as root.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: full_run_on_slurm_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY" >&2; exit 2; }
source_dir=$1 work=$2 wrong=$3 killed=$4
cluster=$source_dir/scripts/one-node-slurm.sh
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"

# The cluster script refuses what it cannot read, before it starts anything.
expect cluster_usage 2 "usage: one-node-slurm.sh start DIR" "$cluster" start
expect cluster_unknown_action 2 "unknown action 'begin'" "$cluster" begin "$work/c"
expect cluster_empty_directory 2 "empty directory name" "$cluster" start ""
expect cluster_cpus_zero 2 "--cpus: '0' is not a positive number" "$cluster" start "$work/c" --cpus 0
expect cluster_cpus_garbage 2 "--cpus: '2x' is not a positive number" "$cluster" start "$work/c" --cpus 2x
expect cluster_cpus_without_value 2 "--cpus needs a value" "$cluster" start "$work/c" --cpus
expect cluster_partition_name 2 "--partition: 'a b' is not a partition name" "$cluster" start "$work/c" --partition "a b"
expect cluster_unknown_option 2 "unknown argument '--nodes'" "$cluster" start "$work/c" --nodes 2
expect cluster_stop_takes_no_options 2 "stop takes no options" "$cluster" stop "$work/c" --cpus 2
expect cluster_stop_without_directory 2 "$work/none: no such directory" "$cluster" stop "$work/none"
[ ! -e "$work/c" ] || { echo "FAILED: a refused start made $work/c"; failures=$((failures + 1)); }

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: needs root (munged runs as the munge user, slurmctld and slurmd as root)"
  [ "$failures" -eq 0 ] || exit 1
  exit 77
fi
if id nobody > /dev/null 2>&1; then
  expect cluster_needs_root 2 "needs root" runuser -u nobody -- "$cluster" start "$work/c"
fi
trap '"$cluster" stop "$work" > /dev/null' EXIT
# Within ctest's limit however long the cluster takes to come up (the script waits 60 s).
timeout 90 "$cluster" start "$work" --cpus 2 --partition test > "$work.start.log" 2>&1 ||
  { echo "FAILED: the cluster did not start:"; cat "$work.start.log"; exit 1; }
head -n 1 "$work.start.log"
export SLURM_CONF=$work/slurm.conf
expect cluster_refuses_a_second_start 2 "$work holds a running cluster" "$cluster" start "$work"

# Each run under a time limit of its own, so that the daemons are stopped before ctest's
# limit: 60 s for the cluster, 200 s for the first run (it builds both verifiers), 120 s
# for each of the others.
full_run=("$source_dir/scripts/full-run.sh" --from 3f800000 --to 3f8fffff --slice-bits 17
          --cpus-per-task 1 --partition test --time 10 --wait --build-root "$work/build" --data "$work/data")

expect sharded_arrays 0 "default: job array [0-9]+.*i686: merge job [0-9]+ after [0-9]+:[0-9]+.*default: verdict: every slice holds and agrees.*i686: verdict: every slice holds and agrees" \
  timeout 200 "${full_run[@]}" --out "$work/runs" default i686
verifier=$work/build/default/build/bin/tgammaf-verify
"$verifier" --from 3f800000 --to 3f8fffff --no-accuracy --threads 2 --digest "$work/whole.digest" > /dev/null 2>&1
for preset in default i686; do
  expect "${preset}_equals_unsharded" 0 "64 and 64 block digest.*verdict: the digests agree" \
    "$verifier" --compare "$work/whole.digest" "$work/runs/$preset/target.digest"
done
if [ "$(ls "$work/runs/default"/slurm-*.out 2>/dev/null | wc -l)" -ne 8 ]; then
  echo "FAILED: the host's slices did not run as 8 array tasks"
  failures=$((failures + 1))
fi

expect wrong_library_fails_the_merge 1 "slice-8130 0x3f840000..0x3f85ffff: [1-9][0-9]* conversion MISMATCH.*default: verdict: FAILED" \
  timeout 120 "${full_run[@]}" --out "$work/wrong" --library "$wrong" default
expect killed_task_fails_the_run 1 "the merge job [0-9]+ did not run.*slice-8131 0x3f860000..0x3f87ffff: not done.*default: verdict: FAILED" \
  timeout 120 "${full_run[@]}" --out "$work/killed" --library "$killed" default
if [ -e "$work/killed/default/slice-8131.done" ] || ! grep -q 'status 137' "$work/killed/default"/slurm-*_3.out; then
  echo "FAILED: the killed task's slice is marked done, or its task did not report the kill"
  failures=$((failures + 1))
fi

echo "full-run on Slurm: $failures failed"
[ "$failures" -eq 0 ]
