#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/full-run.sh on a real Slurm: a one-node cluster (munged, slurmctld, slurmd) with
# its configuration, keys, ports, state and logs in WORK_DIR. The host and i686 run as job
# arrays of 8 slices of 2^17 inputs, merged after them, and must equal an unsharded run;
# a tgammaf wrong at one input and one whose task is killed must each fail the merge
# and the command. The daemons are stopped by their pids, whatever happens.
#
# usage: full_run_on_slurm_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY
# Exit status 77 (skipped) when not root: munged runs as the munge user and slurmd as root.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: full_run_on_slurm_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY" >&2; exit 2; }
source_dir=$1 work=$2 wrong=$3 killed=$4
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: needs root (munged runs as the munge user, slurmctld and slurmd as root)"
  exit 77
fi
for program in /usr/sbin/munged /usr/sbin/slurmctld /usr/sbin/slurmd sbatch squeue sinfo; do
  command -v "$program" > /dev/null || { echo "FAILED: no $program (scripts/test.sh installs munge and slurm-wlm)"; exit 1; }
done
id munge > /dev/null 2>&1 || { echo "FAILED: no munge user (Debian's munge package creates it)"; exit 1; }

rm -rf "$work"
mkdir -p "$work/state" "$work/spool" "$work/log" "$work/munge"
chmod 755 "$work" "$work/munge"
pids=()
stop() {
  # By the pids the daemons wrote, newest first; then wait until they are gone.
  local file pid
  for file in "$work/slurmd.pid" "$work/slurmctld.pid" "$work/munge/munged.pid"; do
    [ -s "$file" ] && pid=$(cat "$file") && kill "$pid" 2>/dev/null && pids+=("$pid")
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
}
trap stop EXIT

# munged as the munge user, with a key of its own: it refuses one others may read.
dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chown -R munge:munge "$work/munge"
chmod 600 "$work/munge/munge.key"
socket=$work/munge/munge.socket
runuser -u munge -- /usr/sbin/munged --socket="$socket" --key-file="$work/munge/munge.key" \
  --pid-file="$work/munge/munged.pid" --log-file="$work/munge/munged.log" --seed-file="$work/munge/munged.seed" ||
  { echo "FAILED: munged did not start:"; cat "$work/munge/munged.log"; exit 1; }

# Two ports nothing listens on, and this host as the one node, given 2 CPUs.
read -r controller_port node_port < <(python3 -c '
import socket
sockets = [socket.socket() for _ in range(2)]
for s in sockets: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in sockets])')
node=$(hostname -s)
cat > "$work/slurm.conf" <<CONF
ClusterName=tgammaf-test
SlurmctldHost=$node(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$controller_port
SlurmdPort=$node_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
SlurmdParameters=config_overrides
NodeName=$node NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$work/slurm.conf
/usr/sbin/slurmctld -f "$SLURM_CONF" || { echo "FAILED: slurmctld did not start"; cat "$work/log/slurmctld.log"; exit 1; }
/usr/sbin/slurmd -f "$SLURM_CONF" || { echo "FAILED: slurmd did not start"; cat "$work/log/slurmd.log"; exit 1; }
up=false
for _ in $(seq 300); do
  if [ "$(sinfo -h -o %T 2>/dev/null)" = idle ]; then up=true; break; fi
  sleep 0.2
done
$up || { echo "FAILED: the node is not idle after 60 s"; sinfo; tail -n 20 "$work"/log/*.log; exit 1; }
echo "cluster up: slurmctld on port $controller_port, slurmd on $node_port"

# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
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
