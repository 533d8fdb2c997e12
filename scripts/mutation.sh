#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the strength of the tests: applies each mutant of the tables in tests/mutation/
# to a scratch copy of the tree, builds it, runs the tests its row names, and fails naming
# every mutant that those tests do not kill.
#
# usage: scripts/mutation.sh [--table FILE]... [--only NAME]... [--jobs N] [--timeout SECONDS]
#                            [--source DIR] [--build-failure-kills]
#
# A row of a table is a block of "key: value" lines (mutant, file, from, to, tests, why,
# optionally preset), blocks apart by blank lines, "#" lines comments; `from` must occur
# exactly once in `file`, and `tests` (a ctest -R expression) must match tests that pass
# on the tree as it is, or the row could never show a kill.
set -euo pipefail
export LC_ALL=C
shopt -u patsub_replacement 2>/dev/null || true
# The whole script is read before it runs (one group, closed at the end): a run takes
# long, and bash would otherwise read an edited script on from where it was.
{

usage_text="usage: scripts/mutation.sh [--table FILE]... [--only NAME]... [--jobs N] [--timeout SECONDS]
                          [--source DIR] [--build-failure-kills]
  --table FILE           run the mutants of FILE (repeatable; default: every tests/mutation/*.txt)
  --only NAME            run only the mutant NAME (repeatable)
  --jobs N               N scratch copies, each built once, running mutants side by side (1)
  --timeout SECONDS      the most one mutant's tests may take; longer counts as killed (1800)
  --source DIR           the tree to copy (default: this script's tree, whose packages it
                         installs first; DIR's own needs are not installed)
  --build-failure-kills  count a mutant that does not build as killed (by default it fails
                         the run: a mutant that does not compile proves nothing)"

fail() { echo "mutation: $*" >&2; exit 2; }
usage() { echo "mutation: $*" >&2; echo "$usage_text" >&2; exit 2; }

for argument in "$@"; do
  case "$argument" in
    -h|--help) echo "$usage_text"; exit 0 ;;
  esac
done

source_dir=$(cd "$(dirname "$0")/.." && pwd)
own_source="" tables=() only=() jobs=1 timeout=1800 build_failure_kills=0
while [ $# -gt 0 ]; do
  case "$1" in
    --table|--only|--jobs|--timeout|--source)
      [ $# -ge 2 ] || usage "$1 needs a value"
      case "$1" in
        --table) tables+=("$2") ;;
        --only) only+=("$2") ;;
        --jobs)
          [[ $2 =~ ^[1-9][0-9]{0,2}$ ]] || usage "--jobs '$2': not a count from 1 to 999"
          jobs=$2 ;;
        --timeout)
          [[ $2 =~ ^[1-9][0-9]{0,5}$ ]] || usage "--timeout '$2': not a number of seconds"
          timeout=$2 ;;
        --source)
          [ -d "$2" ] || usage "--source '$2': not a directory"
          source_dir=$(cd "$2" && pwd) own_source=1 ;;
      esac
      shift 2 ;;
    --build-failure-kills) build_failure_kills=1; shift ;;
    *) usage "unknown argument '$1'" ;;
  esac
done
if [ ${#tables[@]} -eq 0 ]; then
  for table in "$source_dir"/tests/mutation/*.txt; do
    [ -e "$table" ] && tables+=("$table")
  done
  [ ${#tables[@]} -ne 0 ] || fail "$source_dir/tests/mutation/: no table (*.txt) to run"
fi

# The rows, by index: name, file, from, to, tests, preset, why, and where the row starts.
names=() files=() froms=() tos=() tests=() presets=() whys=() wheres=()
declare -A row_of_name=()
refuse_row() { fail "$1: $2"; }

# occurrences TEXT PART: how many times PART occurs in TEXT, without overlap.
occurrences() {
  local rest=$1 part=$2 count=0
  while [[ $rest == *"$part"* ]]; do
    count=$((count + 1))
    rest=${rest#*"$part"}
  done
  echo "$count"
}
# contents FILE: the bytes of FILE (text), trailing newlines kept.
contents() {
  local text
  text=$(cat -- "$1"; printf x)
  printf '%s' "${text%x}"
}

declare -A block=()
block_start=0
end_block() {  # end_block TABLE: checks and keeps the row read since block_start
  local table=$1 where key
  [ "$block_start" -ne 0 ] || return 0
  where="$table:$block_start"
  for key in mutant file from to tests why; do
    [ -n "${block[$key]+set}" ] || refuse_row "$where" "the row has no '$key:' line"
  done
  local name=${block[mutant]} file=${block[file]} from=${block[from]} preset=${block[preset]:-default}
  [[ $name =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]] || refuse_row "$where" "mutant name '$name' is not a word of letters, digits, '.', '_' or '-'"
  [ -z "${row_of_name[$name]+set}" ] || refuse_row "$where" "mutant '$name' is also the name of the row at ${wheres[${row_of_name[$name]}]}"
  [ -n "$from" ] || refuse_row "$where" "mutant '$name': 'from' is empty"
  [ -n "${block[tests]}" ] || refuse_row "$where" "mutant '$name': 'tests' is empty"
  [ -n "${block[why]}" ] || refuse_row "$where" "mutant '$name': 'why' is empty"
  [[ $preset =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]] || refuse_row "$where" "mutant '$name': preset '$preset' is not a preset name"
  [[ $file != /* && /$file/ != */../* && /$file/ != */./* ]] ||
    refuse_row "$where" "mutant '$name': file '$file' is not a path inside the tree"
  [ -f "$source_dir/$file" ] && [ ! -L "$source_dir/$file" ] ||
    refuse_row "$where" "mutant '$name': file '$file' is not a file of $source_dir"
  local count
  count=$(occurrences "$(contents "$source_dir/$file")" "$from")
  [ "$count" -eq 1 ] ||
    refuse_row "$where" "mutant '$name': 'from' occurs $count times in $file, not exactly once: $from"
  row_of_name[$name]=${#names[@]}
  names+=("$name") files+=("$file") froms+=("$from") tos+=("${block[to]}") tests+=("${block[tests]}")
  presets+=("$preset") whys+=("${block[why]}") wheres+=("$where")
  block=() block_start=0
}
read_table() {
  local table=$1 line number=0 key value
  [ -f "$table" ] && [ -r "$table" ] || fail "$table: no such table (not a readable file)"
  block=() block_start=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if [[ $line =~ ^[[:space:]]*$ ]]; then
      end_block "$table"
    elif [[ $line == \#* ]]; then
      continue
    elif [[ $line =~ ^([a-z]+):[[:space:]]*(.*)$ ]]; then
      key=${BASH_REMATCH[1]} value=${BASH_REMATCH[2]}
      [ "$block_start" -ne 0 ] || block_start=$number
      case "$key" in
        mutant|file|from|to|tests|why|preset) ;;
        *) refuse_row "$table:$number" "unknown key '$key' (keys: mutant, file, from, to, tests, why, preset)" ;;
      esac
      [ -z "${block[$key]+set}" ] || refuse_row "$table:$number" "a second '$key:' line in the row at $table:$block_start"
      block[$key]=$value
    else
      refuse_row "$table:$number" "not a 'key: value' line, a '#' comment or a blank line: $line"
    fi
  done < "$table"
  end_block "$table"
}
for table in "${tables[@]}"; do read_table "$table"; done
[ ${#names[@]} -ne 0 ] || fail "${tables[*]}: no mutant in the table(s)"

selected=()
if [ ${#only[@]} -eq 0 ]; then
  selected=("${!names[@]}")
else
  for name in "${only[@]}"; do
    [ -n "${row_of_name[$name]+set}" ] || fail "--only '$name': no such mutant in ${tables[*]}"
    selected+=("${row_of_name[$name]}")
  done
fi

# Each preset that a selected row names, once, and the rows of each (preset, tests) pair.
declare -A preset_seen=() tests_rows=()
needed_presets=()
for index in "${selected[@]}"; do
  preset=${presets[$index]}
  if [ -z "${preset_seen[$preset]+set}" ]; then
    preset_seen[$preset]=1
    needed_presets+=("$preset")
  fi
  tests_rows["$preset $(printf %q "${tests[$index]}")"]+=" $index"
done
[ -f "$source_dir/CMakePresets.json" ] || fail "$source_dir: no CMakePresets.json"
known_presets=$(cd "$source_dir" && cmake --list-presets=configure 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p')
for index in "${selected[@]}"; do
  grep -qxF -- "${presets[$index]}" <<< "$known_presets" ||
    refuse_row "${wheres[$index]}" "mutant '${names[$index]}': no configure preset '${presets[$index]}' in $source_dir/CMakePresets.json"
done

# A tree of one's own (--source) brings its own needs.
[ -n "$own_source" ] || "$source_dir/scripts/install-packages.sh" mutation

# Each worker's copy, its logs and the originals of the files it mutates live here, and go
# when the run ends, however it ends.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/mutation.XXXXXX")
worker_pids=()
# end_tree PID: the process and everything it started, children first, while it is held
# so that it starts nothing more.
end_tree() {
  local child
  kill -STOP "$1" 2>/dev/null || return 0
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do end_tree "$child"; done
  kill -TERM "$1" 2>/dev/null || true
  kill -CONT "$1" 2>/dev/null || true
}
cleanup() {
  local pid
  for pid in "${worker_pids[@]}"; do end_tree "$pid"; done
  wait 2>/dev/null || true
  rm -rf -- "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Every worker shares the cores the build would use alone.
cores=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
per_worker=$(( cores / jobs ))
[ "$per_worker" -ge 1 ] || per_worker=1
export CMAKE_BUILD_PARALLEL_LEVEL=$per_worker

# copy_tree DEST: the tree as it is in the working tree (tracked and not ignored files,
# changes included), committed in a repository of its own for the checks that list it.
copy_tree() {
  local dest=$1
  mkdir -p "$dest"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' path; do
        if [ -e "$path" ] || [ -L "$path" ]; then printf '%s\0' "$path"; fi
      done | tar --null -T - -cf -) | tar -C "$dest" -xf -
  else
    (cd "$source_dir" && tar --exclude=./build --exclude=./.git -cf - .) | tar -C "$dest" -xf -
  fi
  git -C "$dest" init -q
  git -C "$dest" add -A
  git -C "$dest" -c user.name=mutation -c user.email=mutation@localhost commit -qm "the tree under mutation"
}

# built DIR PRESET: the copy DIR has PRESET configured and built, unmutated; once.
built() {
  [ ! -e "$1/built.$2" ] || return 0
  if ! (cd "$1/tree" && cmake --preset "$2" && cmake --build --preset "$2") >> "$1/prepare.log" 2>&1; then
    echo "preset $2 does not configure or build" >> "$1/prepare.log"
    return 1
  fi
  : > "$1/built.$2"
}
# prepare WORKER: its copy; the first copy, where the rows' tests are run unmutated, with
# every preset built, the others with each preset their rows need, when the first needs it.
prepare() {
  local dir=$scratch/$1 preset
  copy_tree "$dir/tree" || { echo "copying the tree failed" > "$dir/prepare.log"; return 1; }
  [ "$1" -eq 0 ] || return 0
  for preset in "${needed_presets[@]}"; do built "$dir" "$preset" || return 1; done
}
for ((worker = 0; worker < jobs; worker++)); do
  mkdir -p "$scratch/$worker"
  prepare "$worker" &
  worker_pids+=($!)
done
prepare_failed=0
for ((worker = 0; worker < jobs; worker++)); do
  if ! wait "${worker_pids[$worker]}"; then
    prepare_failed=1
    echo "mutation: the unmutated copy $worker does not build; the end of its log:" >&2
    tail -n 40 "$scratch/$worker/prepare.log" >&2
  fi
done
worker_pids=()
[ "$prepare_failed" -eq 0 ] || exit 1

# run_tests DIR PRESET TESTS LOG: the tests TESTS of PRESET in the copy DIR, as its test
# preset runs them, within the time limit.
run_tests() {
  (cd "$1/tree" && timeout --kill-after=30 "$timeout" ctest --preset "$2" -R "$3" -j "$per_worker" \
    --no-tests=error) > "$4" 2>&1
}

# Unmutated, each row's tests must exist and pass: every preset's tests of all its rows in
# one ctest run, on all the cores, then each row's tests held against what failed there.
declare -A union_of=()
for key in "${!tests_rows[@]}"; do
  read -r preset _ <<< "$key"
  read -r -a rows <<< "${tests_rows[$key]}"
  union_of[$preset]+="${union_of[$preset]:+|}(${tests[${rows[0]}]})"
done
# test_names PRESET PATTERN: the names of the tests PATTERN selects, one a line.
test_names() {
  (cd "$scratch/0/tree" && ctest --preset "$1" -R "$2" -N) 2>&1 | sed -n 's/^ *Test *#[0-9]*: //p'
}
for preset in "${!union_of[@]}"; do
  log=$scratch/0/baseline.$preset.log
  (cd "$scratch/0/tree" && timeout --kill-after=30 "$timeout" ctest --preset "$preset" -R "${union_of[$preset]}" \
    -j "$cores" --no-tests=error) > "$log" 2>&1 || true
  failed=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$log")
  grep -q '^Total Test time' "$log" || failed=$(test_names "$preset" "${union_of[$preset]}")
  for key in "${!tests_rows[@]}"; do
    [ "${key%% *}" = "$preset" ] || continue
    read -r -a rows <<< "${tests_rows[$key]}"
    pattern=${tests[${rows[0]}]}
    where=""
    for index in "${rows[@]}"; do where+=" ${wheres[$index]} (${names[$index]})"; done
    names_here=$(test_names "$preset" "$pattern")
    [ -n "$names_here" ] || fail "tests '$pattern' (preset $preset) match no test, so no mutant can be killed by them:$where"
    failing=$(grep -xF -f <(printf '%s\n' "$failed") <<< "$names_here" | paste -sd' ' || true)
    if [ -n "$failed" ] && [ -n "$failing" ]; then
      tail -n 40 "$log" >&2
      fail "tests '$pattern' (preset $preset) fail on the unmutated tree ($failing), so a failure shows no kill:$where"
    fi
  done
done

# mutate WORKER INDEX: applies the row, builds, runs its tests, restores the file; prints
# the outcome's line and records it.
mutate() {
  local dir=$scratch/$1 index=$2 outcome
  local name=${names[$index]} file=$dir/tree/${files[$index]} preset=${presets[$index]}
  local original=$dir/original text
  if ! built "$dir" "$preset"; then
    echo "mutation: the unmutated copy $1 does not build preset $preset; the end of its log:" >&2
    tail -n 40 "$dir/prepare.log" >&2
    return 1
  fi
  cp -p -- "$file" "$original"
  text=$(cat -- "$original"; printf x)
  text=${text%x}
  printf '%s' "${text/"${froms[$index]}"/"${tos[$index]}"}" > "$file"
  if ! (cd "$dir/tree" && cmake --build --preset "$preset") > "$dir/$name.build.log" 2>&1; then
    if [ "$build_failure_kills" -eq 1 ]; then outcome=killed; else outcome=unbuilt; fi
  elif run_tests "$dir" "$preset" "${tests[$index]}" "$dir/$name.test.log"; then
    outcome=survived
  else
    outcome=killed
  fi
  # The original bytes, written now: newer than what the mutant built, so the next build
  # compiles the file again.
  cat -- "$original" > "$file"
  case "$outcome" in
    killed) echo "killed    $name" ;;
    survived) echo "SURVIVED  $name (${wheres[$index]}): ${whys[$index]}" ;;
    unbuilt) echo "UNBUILT   $name (${wheres[$index]}): the mutant does not build; mend the row"
             sed -n '/error/{p;q}' "$dir/$name.build.log" | sed 's/^/          /' ;;
  esac
  echo "$outcome $name" >> "$dir/outcomes"
}
# Each preset's rows go round the copies from the first, which has every preset built
# already: a preset that few rows need is built in few copies.
worker_rows=()
declare -A preset_position=()
for index in "${selected[@]}"; do
  preset=${presets[$index]}
  position=${preset_position[$preset]:-0}
  worker_rows[position % jobs]+=" $index"
  preset_position[$preset]=$((position + 1))
done
work_through() {  # work_through WORKER: its rows
  local index
  for index in ${worker_rows[$1]:-}; do
    mutate "$1" "$index" || return 1
  done
}
for ((worker = 0; worker < jobs; worker++)); do
  : > "$scratch/$worker/outcomes"
  work_through "$worker" &
  worker_pids+=($!)
done
workers_failed=0
for pid in "${worker_pids[@]}"; do wait "$pid" || workers_failed=1; done
worker_pids=()

killed=0 survivors=() unbuilt=()
while read -r outcome name; do
  case "$outcome" in
    killed) killed=$((killed + 1)) ;;
    survived) survivors+=("$name") ;;
    unbuilt) unbuilt+=("$name") ;;
  esac
done < <(cat "$scratch"/*/outcomes)
summary="mutants: $killed killed, ${#survivors[@]} survived"
[ ${#unbuilt[@]} -eq 0 ] || summary+=", ${#unbuilt[@]} do not build"
echo "$summary"
[ ${#survivors[@]} -eq 0 ] || echo "mutation: survived: ${survivors[*]}" >&2
[ ${#unbuilt[@]} -eq 0 ] || echo "mutation: do not build: ${unbuilt[*]}" >&2
[ "$workers_failed" -eq 0 ] || echo "mutation: a copy could not be built unmutated; its mutants were not all run" >&2
[ ${#survivors[@]} -eq 0 ] && [ ${#unbuilt[@]} -eq 0 ] && [ "$workers_failed" -eq 0 ]
exit
}
