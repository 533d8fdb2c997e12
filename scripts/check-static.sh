#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The static checks: clang-tidy (.clang-tidy) over this project's own sources as the
# default build compiles them, and clang-format (.clang-format) over every tracked C and
# C++ source. Fails on any finding.
# usage: scripts/check-static.sh            both
#        scripts/check-static.sh --tidy     clang-tidy only
#        scripts/check-static.sh --format   clang-format only
#        scripts/check-static.sh --help     this help
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."

run_tidy=0 run_format=0
case "${1:-}" in
  "") run_tidy=1 run_format=1 ;;
  --tidy) run_tidy=1 ;;
  --format) run_format=1 ;;
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) printf 'check-static: unknown option or argument %s\nusage: scripts/check-static.sh [--tidy | --format]\n' "'$1'" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "usage: scripts/check-static.sh [--tidy | --format]" >&2; exit 2; }

# What each half needs; clang-tidy needs the default preset to configure, which it does
# before scripts/test.sh has installed anything.
if [ "$run_tidy" -eq 1 ]; then
  scripts/install-packages.sh tidy >&2
fi
if [ "$run_format" -eq 1 ]; then
  scripts/install-packages.sh format >&2
fi
jobs=${CHECK_STATIC_JOBS:-$(nproc)}
failed=0

if [ "$run_tidy" -eq 1 ]; then
  # The compile commands of the default preset, which writes them at configure time.
  cmake --preset default >/dev/null
  database=build/default/compile_commands.json
  # Each of our sources once (the library is compiled twice, shared and static); nothing
  # from outside this tree.
  mapfile -t sources < <(python3 - "$database" "$PWD" <<'PY'
import json, os, sys
root = sys.argv[2] + os.sep
build = os.path.join(sys.argv[2], "build") + os.sep
files = {os.path.normpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(sys.argv[1]))}
print("\n".join(sorted(f for f in files if f.startswith(root) and not f.startswith(build))))
PY
)
  if [ ${#sources[@]} -eq 0 ]; then
    echo "check-static: no sources in $database" >&2
    exit 2
  fi
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  start=$SECONDS
  status=0
  printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p build/default --quiet >"$log" 2>/dev/null \
    || status=$?
  findings=$(grep -c ': error: .*\[' "$log" || true)
  if [ "$status" -ne 0 ]; then
    cat "$log"
    echo "=== clang-tidy: $findings finding(s) in ${#sources[@]} sources ($((SECONDS - start)) s): FAILED"
    failed=1
  else
    echo "=== clang-tidy: ${#sources[@]} sources, no finding ($((SECONDS - start)) s)"
  fi
fi

if [ "$run_format" -eq 1 ]; then
  mapfile -t tracked < <(git ls-files '*.c' '*.cpp' '*.h')
  unformatted=()
  for source in "${tracked[@]}"; do
    clang-format --dry-run --Werror "$source" >/dev/null 2>&1 || unformatted+=("$source")
  done
  if [ ${#unformatted[@]} -ne 0 ]; then
    printf '  %s\n' "${unformatted[@]}"
    echo "=== clang-format: ${#unformatted[@]} of ${#tracked[@]} files not formatted (clang-format -i FILE): FAILED"
    failed=1
  else
    echo "=== clang-format: ${#tracked[@]} files formatted"
  fi
fi

exit "$failed"
