#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A one-node Slurm cluster on this machine, everything of it in one directory: munged (as
# the munge user, with a key and socket of its own), slurmctld and slurmd on free ports,
# with their configuration, state, spool, logs and pid files. For scripts/full-run.sh
# where no cluster is at hand, and for its test.
#
# usage: scripts/one-node-slurm.sh start DIR [--cpus N] [--partition NAME]
#        scripts/one-node-slurm.sh stop DIR
#   start  makes DIR (which must not hold a running cluster), starts the daemons and waits
#          until the node is idle (60 s at most); prints the SLURM_CONF to export
#   stop   stops the daemons that DIR's pid files name, newest first, and waits until they
#          are gone
#   --cpus N          the CPUs the node offers (default: those this process may use)
#   --partition NAME  its one partition, the default one (default: full-run)
# Exit status: 0 done; 1 a daemon did not start or the node did not come up (the daemons
# started are stopped again, and their logs printed); 2 bad usage. Needs root: munged runs
# as the munge user, slurmctld and slurmd as root (SlurmUser=root).
set -euo pipefail

fail() { echo "one-node-slurm: $*" >&2; exit 2; }
usage="usage: one-node-slurm.sh start DIR [--cpus N] [--partition NAME] | stop DIR"
[ $# -ge 2 ] || fail "$usage"
action=$1 dir=$2
shift 2
[ -n "$dir" ] || fail "empty directory name"
cpus="" partition=full-run options=false
[ $# -eq 0 ] || options=true
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) [ $# -ge 2 ] || fail "--cpus needs a value"; cpus=$2; shift 2 ;;
    --partition) [ $# -ge 2 ] || fail "--partition needs a value"; partition=$2; shift 2 ;;
    *) fail "unknown argument '$1'; $usage" ;;
  esac
done
case "$action" in
  start | stop) ;;
  *) fail "unknown action '$action'; $usage" ;;
esac
if [ "$action" = stop ] && $options; then fail "stop takes no options"; fi
[ -z "$cpus" ] || [[ $cpus =~ ^[1-9][0-9]{0,3}$ ]] || fail "--cpus: '$cpus' is not a positive number"
[[ $partition =~ ^[A-Za-z0-9_-]+$ ]] || fail "--partition: '$partition' is not a partition name (letters, digits, - and _)"

stop() {
  local file pid pids=()
  for file in "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munge/munged.pid"; do
    if [ -s "$file" ] && pid=$(cat "$file") && [[ $pid =~ ^[0-9]+$ ]] && kill "$pid" 2>/dev/null; then
      pids+=("$pid")
    fi
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "one-node-slurm: process $pid did not stop within 10 s" >&2
      return 1
    fi
  done
}

if [ "$action" = stop ]; then
  [ -d "$dir" ] || fail "$dir: no such directory"
  stop || exit 1
  echo "one-node-slurm: stopped the cluster of $dir"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || fail "needs root (munged runs as the munge user, slurmctld and slurmd as root)"
for program in /usr/sbin/munged /usr/sbin/slurmctld /usr/sbin/slurmd sinfo python3; do
  command -v "$program" >/dev/null || fail "no $program (Debian's munge, slurm-wlm and python3 packages)"
done
id munge >/dev/null 2>&1 || fail "no munge user (Debian's munge package creates it)"
for file in "$dir/slurmd.pid" "$dir/slurmctld.pid" "$dir/munge/munged.pid"; do
  if [ -s "$file" ] && kill -0 "$(cat "$file")" 2>/dev/null; then
    fail "$dir holds a running cluster (stop it first: one-node-slurm.sh stop $dir)"
  fi
done
[ -n "$cpus" ] || cpus=$(nproc)

mkdir -p "$dir" || fail "cannot create $dir"
dir=$(realpath "$dir")
rm -rf "$dir/state" "$dir/spool" "$dir/log" "$dir/munge"
mkdir -p "$dir/state" "$dir/spool" "$dir/log" "$dir/munge"
chmod 755 "$dir" "$dir/munge"
trouble() {
  echo "one-node-slurm: $*" >&2
  tail -n 20 "$dir"/log/*.log "$dir/munge/munged.log" 2>/dev/null >&2 || true
  stop || true
  exit 1
}

# munged refuses a key that others may read.
dd if=/dev/urandom of="$dir/munge/munge.key" bs=1024 count=1 status=none
chown -R munge:munge "$dir/munge"
chmod 600 "$dir/munge/munge.key"
socket=$dir/munge/munge.socket
runuser -u munge -- /usr/sbin/munged --socket="$socket" --key-file="$dir/munge/munge.key" \
  --pid-file="$dir/munge/munged.pid" --log-file="$dir/munge/munged.log" --seed-file="$dir/munge/munged.seed" ||
  trouble "munged did not start"

# Two ports that nothing listens on now.
read -r controller_port node_port < <(python3 -c '
import socket
sockets = [socket.socket() for _ in range(2)]
for s in sockets: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in sockets])')
node=$(hostname -s)
cat > "$dir/slurm.conf" <<CONF
ClusterName=one-node
SlurmctldHost=$node(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$controller_port
SlurmdPort=$node_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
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
NodeName=$node NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=$partition Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$dir/slurm.conf
/usr/sbin/slurmctld -f "$SLURM_CONF" || trouble "slurmctld did not start"
/usr/sbin/slurmd -f "$SLURM_CONF" || trouble "slurmd did not start"
for _ in $(seq 300); do
  if [ "$(sinfo -h -o %T 2>/dev/null)" = idle ]; then
    echo "one-node-slurm: up, slurmctld on port $controller_port, slurmd on $node_port, $cpus CPUs in partition $partition"
    echo "export SLURM_CONF=$SLURM_CONF"
    exit 0
  fi
  sleep 0.2
done
trouble "the node is not idle after 60 s"
