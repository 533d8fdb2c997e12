#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/full-run.sh on a real Slurm: a one-node cluster (scripts/one-node-slurm.sh:
# munged, slurmctld, slurmd) with its configuration, keys, ports, state and logs in a
# directory of the test's own under /tmp (so that the checkout may be one no other user
# can read), after the cluster script's refusals: of names Slurm cannot take, of a
# directory munged cannot reach, of pids it did not start; a failed start prints the
# logs, and a start keeps the user's files and the directory's mode. The host and i686
# run as job arrays of
# 8 slices of 2^17 inputs, merged after them, and must equal an unsharded run;
# a tgammaf wrong at one input and one whose task is killed must each fail the merge
# and the command. The daemons are stopped by their pids, whatever happens.
#
# usage: full_run_on_slurm_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY
# Exit status 77 (skipped) when not root: munged runs as the munge user and slurmd as root.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
[ $# -eq 4 ] || { echo "usage: full_run_on_slurm_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY" >&2; exit 2; }
source_dir=$1 work=$2 wrong=$3 killed=$4
cluster=$source_dir/scripts/one-node-slurm.sh
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"

# The cluster script refuses what it cannot read, before it starts anything.
expect cluster_usage 2 "usage: scripts/one-node-slurm.sh start DIR" "$cluster" start
expect cluster_unknown_action 2 "unknown action 'begin'" "$cluster" begin "$work/c"
expect cluster_empty_directory 2 "empty directory name" "$cluster" start ""
expect cluster_cpus_zero 2 "--cpus: '0' is not a positive number" "$cluster" start "$work/c" --cpus 0
expect cluster_cpus_garbage 2 "--cpus: '2x' is not a positive number" "$cluster" start "$work/c" --cpus 2x
expect cluster_cpus_without_value 2 "--cpus needs a value" "$cluster" start "$work/c" --cpus
expect cluster_partition_name 2 "--partition: 'a b' is not a partition name" "$cluster" start "$work/c" --partition "a b"
expect cluster_unknown_option 2 "unknown argument '--nodes'" "$cluster" start "$work/c" --nodes 2
expect cluster_stop_takes_no_options 2 "stop takes no options" "$cluster" stop "$work/c" --cpus 2
expect cluster_stop_without_directory 2 "$work/none: no cluster of this script in it" "$cluster" stop "$work/none"
# Names that Slurm's configuration would read as something else, or too long for munged's
# socket: refused before anything is made.
long=$work/$(printf 'd%.0s' $(seq 110))
while read -r case name message; do
  expect "cluster_refuses_$case" 2 "$message" "$cluster" start "$work/$name"
  [ ! -e "$work/$name" ] || { echo "FAILED: the refused start made $work/$name"; failures=$((failures + 1)); }
done <<CASES
a_bar c|d Slurm cannot take this directory name
a_hash c#d Slurm cannot take this directory name
a_comma c,d Slurm cannot take this directory name
an_equals_sign c=d Slurm cannot take this directory name
a_name_too_long_for_the_socket ${long#"$work"/} too long for munged's socket
CASES
expect cluster_refuses_a_blank_in_the_name 2 "Slurm cannot take this directory name" "$cluster" start "$work/c d"
[ ! -e "$work/c" ] || { echo "FAILED: a refused start made $work/c"; failures=$((failures + 1)); }

# stop kills only a daemon that start recorded, while its pid is still that daemon: a
# pid file or a record planted beside it names an unrelated process that must live on.
# The sleeper's command line names the cluster's directory, as a daemon's does, so that
# each record below differs from it in the one field its case names.
planted=$(realpath -m "$work/planted")/one-node-slurm
start_of() { local fields; read -r -a fields <<< "$(sed 's/.*) //' "/proc/$1/stat")"; echo "${fields[19]}"; }
(exec -a "$planted/slurmd" sleep 300) &
sleeper=$!
# The command line is the one exec gave once /proc shows it.
for _ in $(seq 50); do [ "$(tr '\0' ' ' < "/proc/$sleeper/cmdline")" = "$planted/slurmd 300 " ] && break; sleep 0.1; done
sleeper_start=$(start_of "$sleeper")
# And one whose command line names no cluster, recorded exactly as it is.
sleep 300 &
plain=$!
plain_start=$(start_of "$plain")
while read -r case file line; do
  rm -rf "$work/planted"
  mkdir -p "$planted/munge" "$planted/state" "$planted/spool"
  echo kept | tee "$planted/state/node_state" > "$planted/spool/job"
  echo "${line//@/ }" > "$planted/$file"
  echo "$sleeper" | tee "$planted/slurmd.pid" > "$work/planted/slurmd.pid"
  expect "cluster_stop_spares_$case" 0 "stopped the cluster of $work/planted" "$cluster" stop "$work/planted"
  kill -0 "$sleeper" 2> /dev/null && kill -0 "$plain" 2> /dev/null ||
    { echo "FAILED: stop killed the process of $case"; failures=$((failures + 1)); break; }
done <<CASES
a_pid_file slurmd.pid $sleeper
a_record_of_a_command_of_no_cluster daemons slurmd@$plain@$plain_start@sleep@300
a_record_of_another_start daemons slurmd@$sleeper@$((sleeper_start - 1))@$planted/slurmd@300
a_record_whose_command_differs daemons slurmd@$sleeper@$sleeper_start@$planted/slurmd@301
CASES

# The sleeper's own record: stop kills it, and removes nothing of the cluster's.
echo "slurmd $sleeper $sleeper_start $planted/slurmd 300" > "$planted/daemons"
expect cluster_stop_kills_the_recorded_daemon 0 "stopped the cluster of $work/planted" \
  timeout 60 "$cluster" stop "$work/planted"
wait "$sleeper" 2> /dev/null || true
# A process that has ended has no command line, reaped or not.
if [ -s "/proc/$sleeper/cmdline" ]; then
  echo "FAILED: stop spared the daemon it recorded"; failures=$((failures + 1))
  kill "$sleeper"
fi
[ "$(cat "$planted/state/node_state" "$planted/spool/job")" = "kept"$'\n'"kept" ] && [ -f "$planted/daemons" ] ||
  { echo "FAILED: stop removed what the cluster had"; failures=$((failures + 1)); }
kill "$plain"
wait "$plain" 2> /dev/null || true
sleeper=""
# Newest first: slurmd and slurmctld still reach munged while they stop. The records of
# daemons no longer running are named in the order stop takes them.
printf '%s\n' "munged $$ 1 gone" "slurmctld $$ 1 gone" "slurmd $$ 1 gone" > "$planted/daemons"
expect cluster_stop_takes_the_newest_first 0 \
  "slurmd \(pid $$\) is no longer running.*slurmctld \(pid $$\) is no longer running.*munged \(pid $$\) is no longer running.*stopped the cluster" \
  "$cluster" stop "$work/planted"

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: needs root (munged runs as the munge user, slurmctld and slurmd as root)"
  [ "$failures" -eq 0 ] || exit 1
  exit 77
fi
# The cluster lives in a directory of the test's own under /tmp, with the copy of the
# script that another user runs: the checkout may be one that no other user can read,
# and munged, as the munge user, must reach its key, socket and log.
home=$(mktemp -d /tmp/tgammaf-slurm-test.XXXXXX)
chmod 711 "$home"
sleeper=""
cleanup() {
  local cluster_dir
  for cluster_dir in "$home/cluster" "$home/failing"; do
    [ ! -d "$cluster_dir/one-node-slurm" ] || "$cluster" stop "$cluster_dir" > /dev/null || true
  done
  [ -z "$sleeper" ] || kill "$sleeper" 2> /dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
if id nobody > /dev/null 2>&1; then
  cp "$cluster" "$home/one-node-slurm.sh"
  expect cluster_needs_root 2 "needs root" runuser -u nobody -- "$home/one-node-slurm.sh" start "$home/c"
fi

# A DIR the munge user cannot search is refused, and left as it was.
mkdir -m 700 "$home/private"
mkdir "$home/private/log"
echo mine > "$home/private/log/user-file"
expect cluster_refuses_a_directory_munge_cannot_reach 2 "private: the munge user cannot search it" \
  "$cluster" start "$home/private/sub"
if [ "$(stat -c %a "$home/private")" != 700 ] || [ ! -f "$home/private/log/user-file" ] ||
   [ -e "$home/private/sub" ]; then
  echo "FAILED: the refused start changed $home/private"; failures=$((failures + 1))
fi

# The cluster's DIR holds the user's files, in names the script once used: they stay, and
# so does the DIR's mode.
mkdir -m 711 "$home/cluster"
mkdir "$home/cluster/log" "$home/cluster/state"
echo mine > "$home/cluster/log/user-file"
# Within ctest's limit however long the cluster takes to come up (the script waits 60 s).
timeout 90 "$cluster" start "$home/cluster" --cpus 2 --partition test > "$work.start.log" 2>&1 ||
  { echo "FAILED: the cluster did not start:"; cat "$work.start.log"; exit 1; }
head -n 1 "$work.start.log"
if [ "$(stat -c %a "$home/cluster")" != 711 ] || [ "$(cat "$home/cluster/log/user-file")" != mine ] ||
   [ ! -d "$home/cluster/state" ]; then
  echo "FAILED: the start changed what the user had in $home/cluster"; failures=$((failures + 1))
fi
export SLURM_CONF=$home/cluster/one-node-slurm/slurm.conf
expect cluster_refuses_a_second_start 2 "$home/cluster holds a running cluster" "$cluster" start "$home/cluster"

# A daemon that fails to start: its start prints the daemons' logs and stops those it
# started; a later start there is refused, its directory being an earlier cluster's.
expect cluster_failed_start_prints_the_logs 1 "slurmd did not start.*==> $home/failing/one-node-slurm/log/slurmctld.log <==.\[20[0-9T:.-]+\] .*==> $home/failing/one-node-slurm/munge/munged.log <==.20[0-9]{2}-[0-9]{2}-[0-9]{2} " \
  env PATH="$source_dir/tests/scripts/fixtures/failing-slurmd:$PATH" timeout 60 "$cluster" start "$home/failing" --cpus 1
while read -r name pid _; do
  if [ -d "/proc/$pid" ] && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q "$home/failing/"; then
    echo "FAILED: the failed start left $name (pid $pid) running"; failures=$((failures + 1))
  fi
done < "$home/failing/one-node-slurm/daemons"
expect cluster_refuses_an_earlier_clusters_directory 2 "$home/failing/one-node-slurm exists" \
  "$cluster" start "$home/failing"

# Each run under a time limit of its own, so that the daemons are stopped before ctest's
# limit: 90 s for the cluster, 420 s for the first run (it builds both verifiers, i686's
# with its cross compiler, minutes on two busy cores), 120 s for each of the others.
full_run=("$source_dir/scripts/full-run.sh" --from 3f800000 --to 3f8fffff --slice-bits 17
          --cpus-per-task 1 --partition test --time 10 --wait --build-root "$work/build" --data "$work/data")

expect sharded_arrays 0 "default: job array [0-9]+.*i686: merge job [0-9]+ after [0-9]+:[0-9]+.*default: verdict: every slice holds and agrees.default: list not checked: this run covers 0x3f800000..0x3f8fffff.*i686: verdict: every slice holds and agrees.i686: list not checked: this run covers" \
  timeout 420 "${full_run[@]}" --out "$work/runs" default i686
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
