#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A one-node Slurm cluster on this machine, everything of it in one directory of its own,
# DIR/one-node-slurm: munged (as the munge user, with a key and socket of its own),
# slurmctld and slurmd on free ports, with their configuration, state, spool, logs and pid
# files. For scripts/full-run.sh where no cluster is at hand, and for its test.
#
# usage: scripts/one-node-slurm.sh start DIR [--cpus N] [--partition NAME]
#        scripts/one-node-slurm.sh stop DIR
#        scripts/one-node-slurm.sh --help
#   start  makes DIR/one-node-slurm (DIR is made if need be; nothing else in it is touched,
#          nor its mode; DIR/one-node-slurm must not exist yet), starts the daemons and
#          waits until the node is idle (60 s at most); prints the SLURM_CONF to export
#   stop   stops the daemons that start recorded in DIR/one-node-slurm/daemons, newest
#          first, each only while its pid is still that daemon (its command line and start
#          time), and waits until they are gone; removes nothing
#   --cpus N          the CPUs the node offers (default: those this process may use)
#   --partition NAME  its one partition, the default one (default: full-run)
# Exit status: 0 done; 1 a daemon did not start or the node did not come up (the daemons
# started are stopped again, and their logs printed); 2 bad usage, or a DIR that Slurm or
# the munge user cannot take. Needs root: munged runs as the munge user, slurmctld and
# slurmd as root (SlurmUser=root). The daemons are the first munged, slurmctld and slurmd
# on PATH, then in /usr/sbin.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C

fail() { echo "one-node-slurm: $*" >&2; exit 2; }
usage="usage: scripts/one-node-slurm.sh start DIR [--cpus N] [--partition NAME] | stop DIR"
case "${1:-}" in
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  -*) fail "unknown option '$1'"$'\n'"$usage" ;;
esac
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

PATH=$PATH:/usr/sbin
# Slurm's configuration has no quoting: a path with a blank, '#', '=' or a comma in it is
# read as something else. A Unix socket's path holds 107 bytes at most.
dir=$(realpath -m -- "$dir")
cluster=$dir/one-node-slurm
[[ $cluster =~ ^[A-Za-z0-9_./+-]+$ ]] ||
  fail "'$dir': Slurm cannot take this directory name (letters, digits and . _ + - / only)"
socket=$cluster/munge/munge.socket
[ ${#socket} -le 107 ] || fail "'$dir': too long for munged's socket $socket (107 bytes at most)"
records=$cluster/daemons

# process_start PID: the process's start time, in clock ticks since boot.
process_start() { local stat; stat=$(cat "/proc/$1/stat" 2>/dev/null) && read -r -a fields <<< "${stat##*) }" && echo "${fields[19]}"; }
process_command() { local command; command=$(tr '\0' ' ' < "/proc/$1/cmdline" 2>/dev/null) && echo "${command% }"; }

# A record line: NAME PID START COMMAND LINE. A pid counts as the daemon only while its
# start time and command line are those recorded, and that command line is one this script
# gave for this cluster: a pid file can be stale or planted, and pids are reused.
running() {
  local pid=$2 start=$3 command=$4
  [[ $pid =~ ^[0-9]+$ ]] && [[ $command == *"$cluster/"* ]] &&
    [ "$(process_start "$pid")" = "$start" ] && [ "$(process_command "$pid")" = "$command" ]
}

# Newest first, each gone before the next is stopped: slurmd reports to slurmctld as it
# stops, and both need munged.
stop() {
  local name pid start command lines=() index
  [ -f "$records" ] || return 0
  mapfile -t lines < "$records"
  for ((index = ${#lines[@]} - 1; index >= 0; index--)); do
    read -r name pid start command <<< "${lines[index]}"
    if ! running "$name" "$pid" "$start" "$command"; then
      echo "one-node-slurm: $name (pid $pid) is no longer running; nothing killed for it"
      continue
    fi
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 100); do running "$name" "$pid" "$start" "$command" || break; sleep 0.1; done
    if running "$name" "$pid" "$start" "$command"; then
      echo "one-node-slurm: $name (pid $pid) did not stop within 10 s" >&2
      return 1
    fi
  done
}

cluster_running() {
  local name pid start command
  [ -f "$records" ] || return 1
  while read -r name pid start command; do
    running "$name" "$pid" "$start" "$command" && return 0
  done < "$records"
  return 1
}

if [ "$action" = stop ]; then
  [ -d "$cluster" ] || fail "$dir: no cluster of this script in it (no $cluster)"
  stop || exit 1
  echo "one-node-slurm: stopped the cluster of $dir"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || fail "needs root (munged runs as the munge user, slurmctld and slurmd as root)"
for program in munged slurmctld slurmd sinfo python3 runuser; do
  command -v "$program" >/dev/null || fail "no $program (Debian's munge, slurm-wlm and python3 packages)"
done
id munge >/dev/null 2>&1 || fail "no munge user (Debian's munge package creates it)"
if cluster_running; then fail "$dir holds a running cluster (stop it first: one-node-slurm.sh stop $dir)"; fi
[ ! -e "$cluster" ] && [ ! -L "$cluster" ] ||
  fail "$cluster exists (an earlier cluster's, or not this script's): remove it, or give another DIR"
# munged runs as the munge user and checks every directory above its key, socket and log.
reach=$dir
while [ ! -e "$reach" ]; do reach=$(dirname "$reach"); done
runuser -u munge -- test -x "$reach" ||
  fail "$reach: the munge user cannot search it, so munged could not reach $cluster; give a DIR that others may search"
[ -n "$cpus" ] || cpus=$(nproc)

(umask 022 && mkdir -p "$dir") || fail "cannot create $dir"
mkdir "$cluster" || fail "cannot create $cluster"
chmod 755 "$cluster"
mkdir "$cluster/state" "$cluster/spool" "$cluster/log" "$cluster/munge"
chmod 755 "$cluster/munge"
: > "$records"
trouble() {
  local file
  echo "one-node-slurm: $*" >&2
  for file in "$cluster"/log/*.log "$cluster/munge/munged.log"; do
    [ -f "$file" ] || continue
    echo "==> $file <==" >&2
    tail -n 20 "$file" >&2
  done
  stop >&2 || true
  exit 1
}

# record NAME PID_FILE: waits for the daemon's pid file (a daemon writes it once it has
# forked) and records the daemon, so that stop kills it and nothing else.
record() {
  local name=$1 file=$2 pid="" start
  for _ in $(seq 100); do
    [ -s "$file" ] && pid=$(cat "$file") && [[ $pid =~ ^[0-9]+$ ]] && start=$(process_start "$pid") && break
    pid=""
    sleep 0.1
  done
  [ -n "$pid" ] || trouble "$name wrote no pid file $file within 10 s"
  echo "$name $pid $start $(process_command "$pid")" >> "$records"
}

# munged refuses a key that others may read.
dd if=/dev/urandom of="$cluster/munge/munge.key" bs=1024 count=1 status=none
chown -R munge:munge "$cluster/munge"
chmod 600 "$cluster/munge/munge.key"
runuser -u munge -- "$(command -v munged)" --socket="$socket" --key-file="$cluster/munge/munge.key" \
  --pid-file="$cluster/munge/munged.pid" --log-file="$cluster/munge/munged.log" --seed-file="$cluster/munge/munged.seed" ||
  trouble "munged did not start"
record munged "$cluster/munge/munged.pid"

# Two ports that nothing listens on now.
read -r controller_port node_port < <(python3 -c '
import socket
sockets = [socket.socket() for _ in range(2)]
for s in sockets: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in sockets])')
node=$(hostname -s)
cat > "$cluster/slurm.conf" <<CONF
ClusterName=one-node
SlurmctldHost=$node(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$controller_port
SlurmdPort=$node_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$cluster/state
SlurmdSpoolDir=$cluster/spool
SlurmctldPidFile=$cluster/slurmctld.pid
SlurmdPidFile=$cluster/slurmd.pid
SlurmctldLogFile=$cluster/log/slurmctld.log
SlurmdLogFile=$cluster/log/slurmd.log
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
export SLURM_CONF=$cluster/slurm.conf
"$(command -v slurmctld)" -f "$SLURM_CONF" || trouble "slurmctld did not start"
record slurmctld "$cluster/slurmctld.pid"
"$(command -v slurmd)" -f "$SLURM_CONF" || trouble "slurmd did not start"
record slurmd "$cluster/slurmd.pid"
for _ in $(seq 300); do
  if [ "$(sinfo -h -o %T 2>/dev/null)" = idle ]; then
    echo "one-node-slurm: up, slurmctld on port $controller_port, slurmd on $node_port, $cpus CPUs in partition $partition"
    echo "export SLURM_CONF=$SLURM_CONF"
    exit 0
  fi
  sleep 0.2
done
trouble "the node is not idle after 60 s"
