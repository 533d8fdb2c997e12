#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/mutation.sh on a tree of its own: a C program of two files with three tests, a
# table where one mutant is killed, one survives (only if the file the first one changed
# was restored and built again) and one does not build; then each refusal, by its row. Every
# run's scratch copies must be gone afterwards, and nothing else touched.
#
# usage: mutation_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: mutation_test.sh SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work/tmp" "$work/tables"
runner=$source_dir/scripts/mutation.sh
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
# The whole output is matched as Perl's expressions see it, so that \n stands for a newline
# ('.' matches one too, as in expect's own).
grep() {
  if [ "$1" = -Ezq ] && [ "$2" = -- ]; then command grep -Pzq -- "(?s)$3" "$4"; else command grep "$@"; fi
}

tree=$work/tree
mkdir -p "$tree/tests/mutation"
cat > "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(mutation_fixture C)
enable_testing()
add_executable(answer main.c number.c)
add_test(NAME answer_is_42 COMMAND answer)
add_test(NAME answer_is_a_multiple_of_3 COMMAND answer --multiple-of-3)
add_test(NAME answer_is_odd COMMAND answer --odd)
EOF
cat > "$tree/CMakePresets.json" <<'EOF'
{
  "version": 6,
  "configurePresets": [{"name": "default", "binaryDir": "${sourceDir}/build/${presetName}"},
                       {"name": "other", "inherits": "default"}],
  "buildPresets": [{"name": "default", "configurePreset": "default"}, {"name": "other", "configurePreset": "other"}],
  "testPresets": [{"name": "default", "configurePreset": "default", "output": {"outputOnFailure": true}},
                  {"name": "other", "configurePreset": "other", "output": {"outputOnFailure": true}}]
}
EOF
cat > "$tree/number.c" <<'EOF'
int answer(void) { return 6 * 7; }
EOF
cat > "$tree/main.c" <<'EOF'
#include <string.h>
int answer(void);
int main(int argc, char **argv) {
  int a = answer();
  if (argc > 1 && strcmp(argv[1], "--multiple-of-3") == 0) return a % 3 == 0 ? 0 : 1;
  if (argc > 1 && strcmp(argv[1], "--odd") == 0) return a % 2 == 1 ? 0 : 1;
  return a == 42 ? 0 : 1;
}
EOF
# A row per outcome. The survivor's test fails on the first mutant's 43: it survives only
# if number.c was restored and compiled again.
cat > "$tree/tests/mutation/answer.txt" <<'EOF'
# SPDX-License-Identifier: MIT
mutant: answer-plus-one
file: number.c
from: return 6 * 7;
to: return 6 * 7 + 1;
tests: ^answer_is_42$
why: the answer is then 43

# A comment between rows.
mutant: multiple-of-3-checked-as-multiple-of-6
file: main.c
from: a % 3 == 0
to: a % 6 == 0
tests: ^answer_is_a_multiple_of_3$
why: 42 is a multiple of 6 too, so no test tells them apart
EOF
cat > "$work/tables/unbuilt.txt" <<'EOF'
mutant: answer-half-written
file: number.c
from: 6 * 7
to: 6 *
tests: ^answer_is_42$
why: no expression
EOF
# Two rows of another preset, run side by side: the second copy builds that preset itself.
sed '/^# SPDX/d; s/^why: .*/&\npreset: other/' "$tree/tests/mutation/answer.txt" > "$work/tables/other.txt"
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=test -c user.email=test@example.org commit -qm fixture
cp -p "$tree/number.c" "$work/number.c.before"
cp -p "$tree/main.c" "$work/main.c.before"
touch "$work/tmp/not-the-runners"

# run ARGS...: the runner on the fixture tree, its scratch copies in $work/tmp.
run() { TMPDIR=$work/tmp "$runner" --source "$tree" "$@"; }
# Nothing but the file the runner did not make is left in $work/tmp, and the tree is as it was.
left_alone() {
  [ "$(ls -A "$work/tmp")" = not-the-runners ] && cmp -s "$tree/number.c" "$work/number.c.before" &&
    cmp -s "$tree/main.c" "$work/main.c.before" && [ ! -e "$tree/build" ]
}
expect_clean() {  # expect_clean NAME STATUS REGEX ARGS...: expect, then left_alone
  expect "$@"
  if ! left_alone; then
    echo "FAILED $1: the scratch copies or the tree were not left as they were: $(ls -A "$work/tmp")"
    failures=$((failures + 1))
  fi
}

expect help 0 "^usage: scripts/mutation.sh .*--build-failure-kills" "$runner" --help
expect_clean one_killed_one_survived 1 \
  "^killed    answer-plus-one\nSURVIVED  multiple-of-3-checked-as-multiple-of-6 \([^)]*answer.txt:10\): 42 is a multiple of 6 too[^\n]*\nmutants: 1 killed, 1 survived\nmutation: survived: multiple-of-3-checked-as-multiple-of-6\n$" \
  run
expect_clean side_by_side 1 "mutants: 1 killed, 1 survived\nmutation: survived: multiple-of-3-checked-as-multiple-of-6\n$" \
  run --jobs 2
expect_clean another_preset_side_by_side 1 "mutants: 1 killed, 1 survived\nmutation: survived: multiple-of-3-checked-as-multiple-of-6\n$" \
  run --jobs 2 --table "$work/tables/other.txt"
expect_clean only_the_killed 0 "^killed    answer-plus-one\nmutants: 1 killed, 0 survived\n$" run --only answer-plus-one
expect_clean unbuilt_fails 1 "UNBUILT   answer-half-written \([^)]*unbuilt.txt:1\): the mutant does not build.*mutants: 0 killed, 0 survived, 1 do not build\nmutation: do not build: answer-half-written\n$" \
  run --table "$work/tables/unbuilt.txt"
expect_clean unbuilt_killed_when_asked 0 "^killed    answer-half-written\nmutants: 1 killed, 0 survived\n$" \
  run --table "$work/tables/unbuilt.txt" --build-failure-kills

# Interrupted while a mutant's test runs (one that never ends), the runner ends that test
# and everything it started, and removes its scratch copies.
cat > "$work/tables/endless.txt" <<'EOF'
mutant: answer-never-given
file: number.c
from: return 6 * 7;
to: for (volatile int spin = 1; spin;) {} return 42;
tests: ^answer_is_42$
why: the test then never ends
EOF
# running_here: the processes whose command line names the scratch directories.
running_here() { grep -lF "$work/tmp/mutation." /proc/[0-9]*/cmdline 2>/dev/null | grep -v "^/proc/$$/" || true; }
(TMPDIR=$work/tmp exec "$runner" --source "$tree" --table "$work/tables/endless.txt" > "$work/endless.out" 2>&1) &
runner_pid=$!
for _ in $(seq 600); do
  grep -qsF "$work/tmp/mutation." /proc/[0-9]*/cmdline && grep -qs "/build/default/answer" /proc/[0-9]*/cmdline && break
  sleep 0.1
done
kill -TERM "$runner_pid"
status=0
wait "$runner_pid" || status=$?
if [ "$status" -ne 143 ] || [ -n "$(running_here)" ] || ! left_alone; then
  echo "FAILED interrupted: exit $status (want 143), left running: $(running_here), in $work/tmp: $(ls -A "$work/tmp")"
  sed 's/^/  /' "$work/endless.out"
  failures=$((failures + 1))
else
  echo "ok interrupted"
fi

# The refusals: each a table of one row (after a good one, where the fault is the second
# row's), with its status and the message naming the table's line.
good_row='mutant: good
file: number.c
from: return 6 * 7;
to: return 6 * 7 + 1;
tests: ^answer_is_42$
why: 43
'
table() {  # table NAME ROW: $work/tables/NAME.txt, of the good row and ROW (from line 9)
  printf '# SPDX-License-Identifier: MIT\n%s\n%s' "$good_row" "$2" > "$work/tables/$1.txt"
}
refused() {  # refused NAME REGEX ROW: the table of the good row and ROW is refused
  table "$1" "$3"
  expect_clean "refuses_$1" 2 "^mutation: $work/tables/$1.txt:$2" run --table "$work/tables/$1.txt"
}
row() {  # row FILE FROM TESTS [EXTRA]: a row of those values
  printf 'mutant: faulty\nfile: %s\nfrom: %s\nto: x\ntests: %s\nwhy: a fault\n%s' "$1" "$2" "$3" "${4:-}"
}
refused not_a_line "15: not a 'key: value' line, a '#' comment or a blank line: this is not a row" \
  "$(row number.c 'return' x)
this is not a row"
refused unknown_key "15: unknown key 'tset'" "$(row number.c 'return' x 'tset: ^answer_is_42$')"
refused second_key "15: a second 'from:' line in the row at [^ ]*second_key.txt:9" "$(row number.c 'return' x 'from: 6')"
refused key_missing "9: the row has no 'why:' line" "$(row number.c 'return' x | sed '/^why:/d')"
refused from_absent "9: mutant 'faulty': 'from' occurs 0 times in number.c, not exactly once: return 7 \* 6;" \
  "$(row number.c 'return 7 * 6;' x)"
refused from_twice "9: mutant 'faulty': 'from' occurs 2 times in main.c, not exactly once: argc > 1" \
  "$(row main.c 'argc > 1' x)"
refused from_empty "9: mutant 'faulty': 'from' is empty" "$(row number.c '' x)"
refused file_missing "9: mutant 'faulty': file 'numbers.c' is not a file of $tree" "$(row numbers.c 'return' x)"
refused file_outside "9: mutant 'faulty': file '../tree/number.c' is not a path inside the tree" \
  "$(row ../tree/number.c 'return' x)"
refused name_twice "9: mutant 'good' is also the name of the row at [^ ]*name_twice.txt:2" \
  "$(row number.c 'int answer' x | sed 's/^mutant: faulty/mutant: good/')"
refused unknown_preset "9: mutant 'faulty': no configure preset 'cross' in $tree/CMakePresets.json" \
  "$(row number.c 'int answer' x 'preset: cross')"
table matching_nothing "$(row number.c 'int answer' '^answer_is_43$')"
expect_clean refuses_tests_matching_nothing 2 \
  "^mutation: tests '\\^answer_is_43\\$' \\(preset default\\) match no test, so no mutant can be killed by them: [^ ]*matching_nothing.txt:9 \\(faulty\\)\n$" \
  run --table "$work/tables/matching_nothing.txt"
table failing_unmutated "$(row number.c 'int answer' '^answer_is_odd$')"
expect_clean refuses_tests_failing_unmutated 2 \
  "answer_is_odd \\(Failed\\).*\nmutation: tests '\\^answer_is_odd\\$' \\(preset default\\) fail on the unmutated tree \\(answer_is_odd\\), so a failure shows no kill: [^ ]*failing_unmutated.txt:9 \\(faulty\\)\n$" \
  run --table "$work/tables/failing_unmutated.txt"
expect_clean refuses_a_missing_table 2 "^mutation: $work/tables/none.txt: no such table \(not a readable file\)\n$" \
  run --table "$work/tables/none.txt"
expect_clean refuses_an_unknown_mutant 2 "^mutation: --only 'answer-plus-two': no such mutant in [^ ]*answer.txt\n$" \
  run --only answer-plus-two
for case in "jobs_zero|--jobs 0|--jobs '0': not a count" "jobs_missing|--jobs|--jobs needs a value" \
    "unknown_option|--all|unknown argument '--all'" "timeout_text|--timeout soon|--timeout 'soon': not a number" \
    "source_missing|--source $work/none|--source '$work/none': not a directory"; do
  IFS='|' read -r name arguments message <<< "$case"
  read -r -a arguments <<< "$arguments"
  expect_clean "refuses_$name" 2 "^mutation: $message.*\nusage: scripts/mutation.sh " run "${arguments[@]}"
done
mkdir -p "$work/empty"
expect refuses_a_tree_without_tables 2 "^mutation: $work/empty/tests/mutation/: no table \(\*.txt\) to run\n$" \
  "$runner" --source "$work/empty"

echo "mutation runner: $failures failure(s)"
[ "$failures" -eq 0 ]
