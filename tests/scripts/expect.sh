# SPDX-License-Identifier: MIT
# expect NAME STATUS REGEX COMMAND...: runs COMMAND with its output in $work/NAME.out and
# checks its exit status and its whole output (newlines too) against REGEX; a failure is
# printed with that output and counted in $failures. Sourced by the scripts' tests.
failures=0
expect() {
  local name=$1 want=$2 regex=$3 status=0
  shift 3
  "$@" > "$work/$name.out" 2>&1 || status=$?
  judge "$name" "$want" "$regex" "$status"
}
# start NAME COMMAND...: runs COMMAND in the background, its output in $work/NAME.out and
# its exit status in $work/NAME.status; after wait, expect_started NAME STATUS REGEX
# checks them as expect does.
start() {
  local name=$1
  shift
  { local status=0; "$@" > "$work/$name.out" 2>&1 || status=$?; echo "$status" > "$work/$name.status"; } &
}
expect_started() {
  judge "$1" "$2" "$3" "$(cat "$work/$1.status" 2>/dev/null || echo none)"
}
# judge NAME STATUS REGEX GOT: the check of expect, on output already in $work/NAME.out.
judge() {
  local name=$1 want=$2 regex=$3 status=$4
  if [ "$status" != "$want" ] || ! grep -Ezq -- "$regex" "$work/$name.out"; then
    echo "FAILED $name: exit $status (want $want), output not matching '$regex':"
    sed 's/^/  /' "$work/$name.out"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}
# expect_output NAME STATUS OUTPUT COMMAND...: the same, with the whole output (standard
# output and error together) exactly OUTPUT, where printf's %b escapes (\n) stand for themselves.
expect_output() {
  local name=$1 want=$2 output status=0
  output=$(printf '%b' "$3")
  shift 3
  "$@" > "$work/$name.out" 2>&1 || status=$?
  if [ "$status" -ne "$want" ] || [ "$(cat "$work/$name.out")" != "$output" ]; then
    echo "FAILED $name: exit $status (want $want), output (want the second):"
    sed 's/^/  /' "$work/$name.out"
    printf '%s\n' "$output" | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}
