#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every command of scripts/ answers --help and -h with its usage on standard output and
# exit status 0, and refuses an unknown option with exit status 2 and its usage on
# standard error, each before it installs, configures or builds anything: apt-get, sudo,
# dpkg, mmdebstrap, cmake and ctest are fixtures first on PATH that fail loudly when
# called.
#
# usage: help_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: help_test.sh SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
for program in apt-get sudo dpkg dpkg-query dpkg-checkbuilddeps dpkg-buildpackage mmdebstrap cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\necho "fixture: %s was called" >&2\nexit 97\n' \
    "$program" "$work" "$program" > "$work/bin/$program"
  chmod 755 "$work/bin/$program"
done

failures=0
# matches FILE PATTERN: the file, read as one, matches the grep -E pattern; an empty
# pattern stands for an empty file.
matches() {
  if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -Ezq -- "$2" "$1"; fi
}
# check SCRIPT CASE STATUS STDOUT-PATTERN STDERR-PATTERN ARGUMENT...: the exit status, each
# stream against its pattern, and no fixture called.
check() {
  local script=$1 case=$2 want=$3 out_pattern=$4 err_pattern=$5 status=0 name
  shift 5
  name=$(basename "$script" .sh)-$case
  rm -f "$work/called"
  PATH=$work/bin:$PATH "$script" "$@" > "$work/$name.out" 2> "$work/$name.err" < /dev/null || status=$?
  if [ "$status" -ne "$want" ] || ! matches "$work/$name.out" "$out_pattern" ||
     ! matches "$work/$name.err" "$err_pattern" || [ -e "$work/called" ]; then
    echo "FAILED $name: exit $status (want $want), stdout matching '$out_pattern', stderr '$err_pattern', nothing called:"
    sed 's/^/  stdout: /' "$work/$name.out"
    sed 's/^/  stderr: /' "$work/$name.err"
    [ ! -e "$work/called" ] || sed 's/^/  called: /' "$work/called"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

scripts=("$source_dir"/scripts/*.sh)
[ ${#scripts[@]} -gt 1 ] || { echo "FAILED: no scripts under $source_dir/scripts"; exit 1; }
for script in "${scripts[@]}"; do
  usage="usage: scripts/$(basename "$script")"
  # CASE;STATUS;STDOUT;STDERR;ARGUMENT
  while IFS=';' read -r case status out_pattern err_pattern argument; do
    check "$script" "$case" "$status" "$out_pattern" "$err_pattern" "$argument"
  done <<TABLE
long_help;0;$usage;;--help
short_help;0;$usage;;-h
unknown_option;2;;'--no-such-option'.*$usage;--no-such-option
TABLE
done

[ "$failures" -eq 0 ]
