#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/pristine-root.sh leaves nothing behind: on real roots made with mmdebstrap, a
# command that leaves a process running in a root whose parent is reached through a
# symbolic link, and an interrupt while a mount runs, end with no process left in the root
# and nothing mounted under it; an mmdebstrap that fails or is interrupted while it makes
# the root has the partial root removed. Skips (status 77) where no root can be made:
# not root, no mmdebstrap, no checkout to clone, no apt sources.
#
# usage: pristine_root_cleanup_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: pristine_root_cleanup_test.sh SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "pristine-root.sh needs root; this runs as $(id -un)"
command -v mmdebstrap > /dev/null || skip "no mmdebstrap here (scripts/install-packages.sh pristine-root installs it)"
git -C "$source_dir" rev-parse --verify --quiet HEAD > /dev/null ||
  skip "$source_dir is not a git checkout with a commit, which pristine-root.sh clones"
[ -n "$(ls /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2> /dev/null)" ] ||
  skip "this machine has no apt sources to make a root from"

# What an earlier run left mounted here is not this run's to take away.
if grep -q " $work/" /proc/self/mounts; then
  echo "FAILED: mounts under $work from before this run:"
  grep " $work/" /proc/self/mounts
  exit 1
fi
rm -rf --one-file-system "$work"
mkdir -p "$work/bin"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
script=$source_dir/scripts/pristine-root.sh

# left_behind NAME ROOT: no process whose root is ROOT (every link resolved) and nothing
# mounted at or below it. What is found is reported, then killed and unmounted: this
# test made it, and the next run must not meet it.
left_behind() {
  local name=$1 root=$2 process found=0 target
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
      echo "FAILED $name: process ${process#/proc/} is still running in $root: $(tr '\0' ' ' < "$process/cmdline")"
      kill -KILL "${process#/proc/}" 2>/dev/null || true
      found=1
    fi
  done
  sleep 1
  while read -r _ target _; do
    case "$target" in
      "$root" | "$root"/*) echo "FAILED $name: $target is still mounted"; found=1; umount -l "$target" || true ;;
    esac
  done < <(tac /proc/self/mounts)
  [ "$found" -eq 0 ] || failures=$((failures + 1))
}

# The two real roots are made side by side, then judged.
# A command that leaves a sleeper running, holding the root's /dev/null, in a root whose
# parent is reached through a symbolic link. The sleeper's pid is noted in the root.
mkdir "$work/real-parent"
ln -s real-parent "$work/linked-parent"
leaves_a_process='sleep 600 < /dev/null > /dev/null 2>&1 & echo $! > /root/sleeper.pid'
start leaves_a_process_under_a_linked_parent \
  "$script" "$work/linked-parent/root" tgammaf sh -c "$leaves_a_process"

# An interrupt while a mount runs: the last mount's program, once the mount is made,
# interrupts the script that called it, before that script could note the mount.
real_mount=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v mount)
cat > "$work/bin/mount" <<FAKE
#!/bin/sh
status=0
$real_mount "\$@" || status=\$?
eval "target=\\\${\$#}"
case "\$target" in
  "$work/interrupted/run") kill -INT "\$PPID" ;;
esac
exit \$status
FAKE
chmod 755 "$work/bin/mount"
start interrupted_while_mounting env PATH="$work/bin:$PATH" "$script" "$work/interrupted" tgammaf true
wait

expect_started leaves_a_process_under_a_linked_parent 0 "exited with status 0"
resolved=$(cd "$work/real-parent" && pwd -P)/root
if [ ! -s "$resolved/root/sleeper.pid" ]; then
  echo "FAILED leaves_a_process_under_a_linked_parent: the command did not start its sleeper"
  failures=$((failures + 1))
fi
left_behind leaves_a_process_under_a_linked_parent "$resolved"

expect_started interrupted_while_mounting 130 "pristine-root: /root/tgammaf is [0-9a-f]+"
if grep -q "running true" "$work/interrupted_while_mounting.out"; then
  echo "FAILED interrupted_while_mounting: the command ran after the interrupt"
  failures=$((failures + 1))
fi
left_behind interrupted_while_mounting "$(cd "$work" && pwd -P)/interrupted"

# An mmdebstrap that fails, or is interrupted, after it made part of the root: the part
# goes, and the script says why. NAME|what the fake does after it wrote ROOT/etc|status|message
while IFS='|' read -r case action status pattern; do
  cat > "$work/bin/mmdebstrap" <<FAKE
#!/bin/sh
previous=""
for argument; do [ "\$previous" = bookworm ] && root=\$argument; previous=\$argument; done
mkdir -p "\$root/etc" && echo partial > "\$root/etc/partial"
$action
FAKE
  chmod 755 "$work/bin/mmdebstrap"
  expect "$case" "$status" "$pattern" env PATH="$work/bin:$PATH" "$script" "$work/$case" tgammaf true
  if [ -e "$work/$case" ]; then
    echo "FAILED $case: the partial root $work/$case is still there"
    failures=$((failures + 1))
  fi
done <<TABLE
mmdebstrap_fails|exit 3|1|pristine-root: mmdebstrap failed \\(status 3\\); removing .*/mmdebstrap_fails, which it was making
mmdebstrap_interrupted|kill -INT \$PPID; exit 0|1|pristine-root: mmdebstrap was interrupted; removing .*/mmdebstrap_interrupted, which it was making
TABLE

[ "$failures" -eq 0 ]
