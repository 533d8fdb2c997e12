#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command as root on a Debian 12 root made for it, as a newcomer's fresh machine
# has it: mmdebstrap's minbase with git and ca-certificates alone, from this machine's
# apt sources. The committed tree (HEAD of this checkout; changes not committed are not
# in it) is cloned to /root/NAME, /root stays at Debian's 0700, and the command starts
# there with root's plain environment and proc, sys (with the host's control groups),
# dev, devpts and a tmpfs on /run mounted. When the command ends, fails or is
# interrupted, every process still running in the root is killed and everything mounted
# under ROOT is unmounted (whatever mounted it, as the kernel's table shows it); the root
# stays in ROOT for its logs and what the command built.
#
# usage: scripts/pristine-root.sh ROOT NAME COMMAND [ARGUMENT]...
#        scripts/pristine-root.sh --help
#   e.g. scripts/pristine-root.sh build/roots/evaluate tgammaf scripts/evaluate.sh 5 0.5
#        scripts/pristine-root.sh /var/tmp/ci tgammaf bash .ci/run
# ROOT must not exist yet (its parent must) and not begin with '-'; NAME is one path
# component.
# Exits with the command's status, or 2 on bad usage and 1 if the root cannot be made or
# unmounted, or a process in it outlives the kill.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C

usage_line="usage: scripts/pristine-root.sh ROOT NAME COMMAND [ARGUMENT]..."
usage() {
  echo "$usage_line" >&2
  exit 2
}
case "${1:-}" in
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  # ROOT comes first: a name beginning with '-' is an option to the commands it is given to.
  -*) echo "pristine-root: unknown option '$1' (a ROOT beginning with '-' is written ./$1)" >&2; usage ;;
esac
refuse() {
  echo "pristine-root: $*" >&2
  exit 2
}

[ $# -ge 3 ] || usage
root_arg=$1 name=$2
shift 2
[ -n "$root_arg" ] || refuse "ROOT: the empty string is not a directory"
case "$name" in
  "" | . | .. | -* | */* | *[!A-Za-z0-9._-]*)
    refuse "NAME: '$name' is not a directory name (letters, digits, '.', '_' and '-'; not '.', '..' or a leading '-')" ;;
esac
[ -n "$1" ] || refuse "COMMAND: the empty string is not a command"
if [ -e "$root_arg" ] || [ -L "$root_arg" ]; then
  refuse "ROOT: '$root_arg' already exists; a pristine root is made in a new directory"
fi
parent=$(dirname -- "$root_arg")
[ -d "$parent" ] || refuse "ROOT: the parent directory '$parent' does not exist"
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if ! head=$(git -C "$source_dir" rev-parse --verify --quiet HEAD 2>/dev/null) ||
   [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" != "$source_dir" ]; then
  refuse "$source_dir is not a git checkout with a commit: only a committed tree is cloned"
fi
[ "$(id -u)" -eq 0 ] || refuse "must run as root (it makes a root file system, mounts and chroots)"
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  echo "pristine-root: note: changes not committed in $source_dir are not in the clone" >&2
fi

"$source_dir/scripts/install-packages.sh" pristine-root >&2

# Every link resolved: the kernel names the root so in /proc/N/root and in its mount table.
root=$(cd "$parent" && pwd -P)/$(basename -- "$root_arg")
# mkdir without -p: ROOT is ours only if this makes it.
mkdir "$root" || refuse "ROOT: cannot make '$root'"

# The host's apt sources as they are, each file as mmdebstrap takes it.
sources=()
[ -s /etc/apt/sources.list ] && grep -q '^[[:space:]]*deb' /etc/apt/sources.list && sources+=(/etc/apt/sources.list)
for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { rmdir "$root"; echo "pristine-root: this machine has no apt sources (/etc/apt/sources.list, /etc/apt/sources.list.d)" >&2; exit 1; }

echo "pristine-root: making Debian 12 in $root" >&2
# Interrupted, mmdebstrap is let finish or fail (and unmount what it mounted) first.
interrupted=""
trap 'interrupted=signal' INT TERM HUP
made=0
mmdebstrap --variant=minbase --include=ca-certificates,git bookworm "$root" "${sources[@]}" >&2 || made=$?
trap - INT TERM HUP
if [ "$made" -ne 0 ] || [ -n "$interrupted" ]; then
  what="failed (status $made)"
  [ -z "$interrupted" ] || what="was interrupted"
  echo "pristine-root: mmdebstrap $what; removing $root, which it was making" >&2
  rm -rf --one-file-system "$root"
  exit 1
fi
# A package's maintainer scripts start no daemon in the root: nothing would stop it, and
# it would hold the root's mounts after the command (as a build daemon's chroot does).
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
[ -e "$root/etc/resolv.conf" ] || cp /etc/resolv.conf "$root/etc/resolv.conf"

git clone --quiet --no-local "$source_dir" "$root/root/$name"
echo "pristine-root: /root/$name is $head; /root is mode $(stat -c %a "$root/root")" >&2

mount_in_root() {  # mount_in_root TARGET MOUNT-ARGUMENT...
  [ -e "$root/$1" ] || mkdir -p "$root/$1"
  mount "${@:2}" "$root/$1"
}
# The processes whose root is ROOT, by pid.
processes_in_root() {
  local process
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
      echo "${process#/proc/}"
    fi
  done
}
# The mount points at or below ROOT, newest first (those mounted on others before them),
# from the kernel's table: it holds a mount that was interrupted before this script
# could note it, and those the command made.
mounts_in_root() {
  local device target rest
  while read -r device target rest; do
    target=$(printf '%b' "${target//\\/\\0}")  # the table writes ' ' as \040
    case "$target" in
      "$root" | "$root"/*) printf '%s\n' "$target" ;;
    esac
  done < /proc/self/mounts | tac
}
cleanup() {
  local status=$? failed=0 tries target left
  trap - EXIT INT TERM HUP
  # What the command left running in the root holds its mounts; a process may fork while
  # it is killed, so until none is left (10 s at most).
  for ((tries = 0; tries < 100; tries++)); do
    left=$(processes_in_root)
    [ -n "$left" ] || break
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null || true
    sleep 0.1
  done
  if [ -n "$left" ]; then
    echo "pristine-root: processes still running in $root after kill -KILL:" $left >&2
    failed=1
  fi
  while IFS= read -r target; do
    if ! umount "$target"; then
      echo "pristine-root: cannot unmount $target" >&2
      failed=1
    fi
  done < <(mounts_in_root)
  if [ "$failed" -ne 0 ] && [ "$status" -eq 0 ]; then
    status=1
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mount_in_root proc -t proc proc
mount_in_root sys -t sysfs sysfs
# A booted machine has its control groups mounted (slurmd will not start without them):
# the host's, bound with what is mounted below them, and kept from passing unmounts back.
if mountpoint -q /sys/fs/cgroup; then
  mount_in_root sys/fs/cgroup --rbind /sys/fs/cgroup
  mount --make-rslave "$root/sys/fs/cgroup"
fi
# /dev: the host's device nodes that a build uses, each bound onto a file of its own in
# a tmpfs, and a devpts instance of the root's own.
mount_in_root dev -t tmpfs -o mode=755,nosuid tmpfs
# fuse where the host has it: reprotest varies the file order through a FUSE file system.
nodes=(null zero full random urandom tty)
[ -c /dev/fuse ] && nodes+=(fuse)
for node in "${nodes[@]}"; do
  touch "$root/dev/$node"
  mount_in_root "dev/$node" --bind "/dev/$node"
done
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
mount_in_root dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts
ln -s pts/ptmx "$root/dev/ptmx"
mount_in_root dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
mount_in_root run -t tmpfs -o mode=755,nosuid,nodev tmpfs

echo "pristine-root: running $* in /root/$name" >&2
status=0
chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd "/root/$1" && shift && exec "$@"' bash "$name" "$@" || status=$?
echo "pristine-root: $* exited with status $status" >&2
exit "$status"
