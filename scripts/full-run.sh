#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The conversion proof over every binary32 input in all four rounding directions (2^34
# results per processor), in slices: on a Slurm cluster as one job array per preset and a
# merge job after it, or here, slice after slice; resumable, and compared with the host
# and with the published lines in data/full-run/.
#
# usage: scripts/full-run.sh [options] PRESET... (or all: the host and the nine cross targets)
#   --out DIR          where each preset's slices go, in DIR/PRESET (default build/full-run)
#   --build-root DIR   where each preset is built, in DIR/PRESET/build (default: the --out DIR)
#   --from X, --to X   the inputs, hexadecimal, on slice boundaries (default 0, ffffffff)
#   --slice-bits B     slices of 2^B inputs (default 26: 64 slices)
#   --slices F-L       only slices F to L of those
#   --threads N        verifier threads when run here (default: the CPUs this process may use)
#   --local            run here even where Slurm answers
#   --wait             under Slurm: wait for the merges and exit with their verdict
#   --partition P, --account A, --time T, --cpus-per-task N
#                      passed to sbatch (N is each task's verifier threads; Slurm's default is 1)
#   --sbatch OPTION    any other sbatch option, for every job (may be repeated)
#   --library FILE     prove that shared object's tgammaf (such a run is never published)
#   --data DIR         the published lines, DIR/PRESET.txt (default data/full-run)
#   --recheck          run slices already published as well, to compare them
#   --publish          add the finished slices of DIR/PRESET to the published lines; runs
#                      nothing and writes nothing into DIR
#   --host-digest F    a digest of the host's whole run, used as the host's slices
#
# Every preset is built once, into DIR/PRESET/build (or the --build-root), before anything runs; a task only runs
# its slice (scripts/full-run/run-slice.sh) and marks it DIR/PRESET/slice-NN.done, with
# the SHA-256 of its digest and log. A slice that is done, or published (without
# --recheck), is not run again; a done one whose files changed is refused. A build holds
# BUILD_ROOT/PRESET/build.lock and a task its slice's lock, so that a second campaign into
# the same directories waits rather than corrupts. The merge
# (scripts/full-run/merge.sh) checks each slice's digest, compares it with the host's
# (DIR/default, the host's published lines or --host-digest) and with the preset's
# published line, and joins the digests into DIR/PRESET/target.digest.
# Exit status: 0 when every slice holds and agrees, and some were checked here; 1 on a
# mismatch, a difference, a slice not done, or nothing checked (every slice taken from
# its published line); 2 on bad usage, published lines of another --slice-bits, a
# finished slice whose files changed, or a failure to build, write or submit. Under
# Slurm without --wait, 0 once the jobs are submitted: the verdicts are then
# DIR/PRESET/merge.log.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/full-run/slices.sh

fail() { echo "full-run: $*" >&2; exit 2; }
cross_presets=(powerpc i686 aarch64 armhf s390x ppc64 ppc64le riscv64 mips64el)
out=build/full-run build_root="" from=00000000 to=ffffffff slice_bits=26 slices="" threads="" local=false wait=false
library="" data=data/full-run recheck=false publish=false host_digest=""
sbatch_options=() task_options=() presets=()
value() { [ $# -ge 2 ] || fail "$1 needs a value"; }
while [ $# -gt 0 ]; do
  case "$1" in
    --out) value "$@"; out=$2; shift 2 ;;
    --build-root) value "$@"; build_root=$2; shift 2 ;;
    --from) value "$@"; from=$2; shift 2 ;;
    --to) value "$@"; to=$2; shift 2 ;;
    --slice-bits) value "$@"; slice_bits=$2; shift 2 ;;
    --slices) value "$@"; slices=$2; shift 2 ;;
    --threads) value "$@"; threads=$2; shift 2 ;;
    --local) local=true; shift ;;
    --wait) wait=true; shift ;;
    --partition|--account|--time) value "$@"; sbatch_options+=("$1=$2"); shift 2 ;;
    --cpus-per-task)
      value "$@"; [[ $2 =~ ^[1-9][0-9]*$ ]] || fail "--cpus-per-task: '$2' is not a positive number"
      task_options+=("$1=$2"); shift 2 ;;
    --sbatch) value "$@"; sbatch_options+=("$2"); shift 2 ;;
    --library) value "$@"; library=$2; shift 2 ;;
    --data) value "$@"; data=$2; shift 2 ;;
    --recheck) recheck=true; shift ;;
    --publish) publish=true; shift ;;
    --host-digest) value "$@"; host_digest=$2; shift 2 ;;
    -h|--help) sed -n '3,41p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) fail "unknown option '$1'"$'\n'"usage: scripts/full-run.sh [options] PRESET... (scripts/full-run.sh --help lists the options)" ;;
    all) presets+=(default "${cross_presets[@]}"); shift ;;
    *) presets+=("$1"); shift ;;
  esac
done

[ ${#presets[@]} -gt 0 ] || fail "no preset given (or all)"
# The host's build (CMake reads the presets); the cross toolchains, qemu and Clang once a
# preset other than the host's default is known to be built (--publish builds nothing).
scripts/install-packages.sh build >&2
known=$(cmake --list-presets=configure 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p')
declare -A seen=()
for preset in "${presets[@]}"; do
  grep -qx -- "$preset" <<< "$known" || fail "'$preset' is not a configure preset of CMakePresets.json"
  [ -z "${seen[$preset]:-}" ] || fail "preset '$preset' is given twice"
  seen[$preset]=1
  [ "$preset" = default ] || $publish || scripts/install-packages.sh full-run >&2
done
[[ $slice_bits =~ ^[0-9]+$ ]] && [ "$slice_bits" -ge 16 ] && [ "$slice_bits" -le 32 ] ||
  fail "--slice-bits: '$slice_bits' is not a number from 16 (one digest block) to 32"
[[ $from =~ ^(0x)?[0-9a-fA-F]{1,8}$ ]] || fail "--from: '$from' is not a 32-bit hexadecimal number"
[[ $to =~ ^(0x)?[0-9a-fA-F]{1,8}$ ]] || fail "--to: '$to' is not a 32-bit hexadecimal number"
from_value=$((16#${from#0x})) to_value=$((16#${to#0x}))
slice_size=$((1 << slice_bits))
[ $((from_value % slice_size)) -eq 0 ] && [ $(((to_value + 1) % slice_size)) -eq 0 ] ||
  fail "--from/--to: 0x$from..0x$to does not lie on slices of 2^$slice_bits inputs"
[ "$from_value" -le "$to_value" ] || fail "--from/--to: 0x$from is above 0x$to"
first_slice=$((from_value / slice_size)) last_slice=$((to_value / slice_size))
if [ -n "$slices" ]; then
  [[ $slices =~ ^([0-9]+)-([0-9]+)$ ]] || fail "--slices: '$slices' is not FIRST-LAST"
  wanted_first=$((10#${BASH_REMATCH[1]})) wanted_last=$((10#${BASH_REMATCH[2]}))
  [ "$wanted_first" -le "$wanted_last" ] && [ "$wanted_first" -ge "$first_slice" ] && [ "$wanted_last" -le "$last_slice" ] ||
    fail "--slices: must lie within $first_slice-$last_slice"
  first_slice=$wanted_first last_slice=$wanted_last
fi
if [ -n "$threads" ]; then
  [[ $threads =~ ^[1-9][0-9]*$ ]] || fail "--threads: '$threads' is not a positive number"
else
  threads=$(nproc)
fi
if [ -n "$library" ]; then
  [ -f "$library" ] || fail "--library: '$library' is not a file"
  library=$(realpath "$library")
  $publish && fail "--publish: a run of --library is not published"
fi
if [ -n "$host_digest" ]; then
  [ -f "$host_digest" ] || fail "--host-digest: '$host_digest' is not a file"
fi
# Published lines of another slice size would be read as slices of this one: refused here,
# before anything is built.
data_files=("$data/default.txt")
[ -n "$library" ] || for preset in "${presets[@]}"; do data_files+=("$data/$preset.txt"); done
for file in "${data_files[@]}"; do
  [ -f "$file" ] || continue
  while read -r line_first line_last _; do
    [[ $line_first == \#* ]] && continue
    # A malformed line is the merge's to name.
    [[ $line_first$line_last =~ ^[0-9a-f]{16}$ ]] || continue
    size=$((16#$line_last - 16#$line_first + 1))
    [ "$size" -eq "$slice_size" ] ||
      fail "--data: $file holds slices of $size inputs, not 2^$slice_bits as --slice-bits $slice_bits asks; give --data a directory of such slices (or an empty one)"
  done < "$file"
done
# Refused before anything is made.
slurm=false
if ! $local && ! $publish && command -v sbatch >/dev/null && sinfo -h >/dev/null 2>&1; then slurm=true; fi
$wait && ! $slurm && fail "--wait: Slurm does not answer here (sinfo); without Slurm every run waits"
if $publish; then
  [ -d "$out" ] || fail "--publish: $out is no directory"
else
  mkdir -p "$out" || fail "cannot create $out"
fi
out=$(realpath "$out") data=$(realpath -m "$data") build_root=$(realpath -m "${build_root:-$out}")


merge_options() {  # the merge's options for PRESET, beside --out and the slices
  local preset=$1
  local options=(--out "$out" --preset "$preset" --slice-bits "$slice_bits" --slices "$first_slice-$last_slice"
                 --host-data "$data/default.txt")
  [ -z "$library" ] && options+=(--data "$data/$preset.txt")
  [ -n "$host_digest" ] && options+=(--host-digest "$(realpath "$host_digest")")
  printf '%q ' "${options[@]}"
}

worst=0
verdict() { [ "$1" -le "$worst" ] || worst=$1; }
# After a merge that holds: the preset's list of inputs not correctly rounded, against this run.
check_list() {
  [ -z "$library" ] || return 0
  scripts/full-run/check-run-list.sh "$out" "$1" "$data" "$build_root" "$(printf %08x $((first_slice << slice_bits)))" \
    "$(printf %08x $((((last_slice + 1) << slice_bits) - 1)))"
}

if $publish; then
  for preset in "${presets[@]}"; do
    status=0
    eval "scripts/full-run/merge.sh $(merge_options "$preset") --publish" || status=$?
    verdict "$status"
  done
  exit "$worst"
fi

# The builds, every one before anything runs.
for preset in "${presets[@]}"; do
  dir=$out/$preset build=$build_root/$preset/build
  mkdir -p "$dir" "$build_root/$preset"
  # A second campaign building this preset here, or using this directory, waits for the
  # first one's build and run.conf.
  full_run_lock "$build_root/$preset/build.lock" "the build of $preset" || fail "$build_root/$preset/build.lock: cannot lock it"
  build_lock=$full_run_lock_fd
  full_run_lock "$dir/run.lock" "the run.conf of $dir" || fail "$dir/run.lock: cannot lock it"
  conf_lock=$full_run_lock_fd
  echo "full-run: building $preset in $build"
  cmake --preset "$preset" -B "$build" >"$dir/build.log" 2>&1 || fail "configure of preset '$preset' failed, see $dir/build.log"
  emulator=""
  [ -f "$build/tgammaf-target-emulator.txt" ] && emulator=$(cat "$build/tgammaf-target-emulator.txt")
  # The verifier with the target's test support where it has one (PowerPC's SIGILL handler).
  target=tgammaf_verify verifier=$build/bin/tgammaf-verify
  if cmake --build "$build" --target help | grep -q 'tgammaf_verify_emulated$'; then
    target=tgammaf_verify_emulated verifier=$build/bin/tgammaf_verify_emulated
  fi
  cmake --build "$build" --target "$target" -j 4 >>"$dir/build.log" 2>&1 ||
    fail "build of the verifier for '$preset' failed, see $dir/build.log"
  identity=$(full_run_identity "$verifier" "$library" "$emulator") || fail "cannot tell what the run of '$preset' is made of"
  conf="slice_bits=$slice_bits"$'\n'"emulator=$emulator"$'\n'"verifier=$verifier"$'\n'"library=$library"$'\n'"$identity"
  if [ -f "$dir/run.conf" ]; then
    old=$(grep -E '^(slice_bits|library)=' "$dir/run.conf" || true)
    [ "$old" = "$(grep -E '^(slice_bits|library)=' <<< "$conf")" ] ||
      fail "$dir holds slices of another run ($(tr '\n' ' ' <<< "$old")); give another --out"
  elif compgen -G "$dir/slice-*.done" >/dev/null && { [ "$slice_bits" -ne 26 ] || [ -n "$library" ]; }; then
    fail "$dir holds slices of scripts/target-full-run.sh (2^26 inputs, our library); give another --out"
  fi
  echo "$conf" > "$dir/run.conf.partial" || fail "cannot write $dir/run.conf.partial"
  # A slice finished by another verifier, library, libm or loader says nothing of this one.
  for done in "$dir"/slice-*.done; do
    [ -f "$done" ] || continue
    full_run_check_done "$dir" "$(basename "$done" .done)" ||
      { rm -f "$dir/run.conf.partial"; fail "$done: marked done, but its files are not those it vouches for"; }
    full_run_check_made_by "$dir" "$(basename "$done" .done)" "$dir/run.conf.partial" ||
      { rm -f "$dir/run.conf.partial"; fail "$done: not made by this run's files (see above)"; }
  done
  mv "$dir/run.conf.partial" "$dir/run.conf" || fail "cannot write $dir/run.conf"
  exec {conf_lock}>&- {build_lock}>&-
done

# The slices each preset still needs.
declare -A todo=()
for preset in "${presets[@]}"; do
  dir=$out/$preset list=""
  for ((slice = first_slice; slice <= last_slice; slice++)); do
    name=$(full_run_slice_name "$slice")
    if [ -f "$dir/$name.done" ]; then
      full_run_check_done "$dir" "$name" || fail "$dir/$name: marked done, but its files are not those it vouches for"
      continue
    fi
    if ! $recheck && [ -z "$library" ] && [ -f "$data/$preset.txt" ] &&
       grep -q "^$(full_run_slice_first "$slice" "$slice_bits") $(full_run_slice_last "$slice" "$slice_bits") " "$data/$preset.txt"; then
      continue
    fi
    list+=${list:+,}$((slice - first_slice))
  done
  todo[$preset]=$list
  count=0
  [ -n "$list" ] && count=$(tr ',' '\n' <<< "$list" | wc -l)
  echo "full-run: $preset: $count of $((last_slice - first_slice + 1)) slice(s) to run"
done

if ! $slurm; then
  for preset in "${presets[@]}"; do
    dir=$out/$preset failed=0
    for index in ${todo[$preset]//,/ }; do
      FULL_RUN_THREADS=$threads scripts/full-run/run-slice.sh "$dir" $((first_slice + index)) || failed=$((failed + 1))
    done
    status=0
    eval "scripts/full-run/merge.sh $(merge_options "$preset")" || status=$?
    [ "$status" -ne 0 ] || check_list "$preset" || status=$?
    verdict "$status"
  done
  exit "$worst"
fi

# Slurm: per preset one array of its slices (index 0 is the first slice of the range), then
# a merge after it (and after the host's array, whose slices the targets are compared with).
submit() { sbatch --parsable "${sbatch_options[@]}" "$@" | cut -d';' -f1; }
declare -A merge_jobs=()
host_array=""
for preset in "${presets[@]}"; do
  dir=$out/$preset
  rm -f "$dir/merge.status"
  dependency=""
  if [ -n "${todo[$preset]}" ]; then
    array=$(submit "${task_options[@]}" --array="${todo[$preset]}" --job-name="tgammaf-$preset" \
      --output="$dir/slurm-%A_%a.out" \
      --wrap="FULL_RUN_FIRST_SLICE=$first_slice exec $(printf '%q ' "$root/scripts/full-run/run-slice.sh" "$dir")") ||
      fail "sbatch of the slices of '$preset' failed"
    [[ $array =~ ^[0-9]+$ ]] || fail "sbatch gave no job id for the slices of '$preset'"
    dependency=$array
    [ "$preset" = default ] && host_array=$array
    echo "full-run: $preset: job array $array"
  fi
  [ "$preset" != default ] && [ -n "$host_array" ] && dependency+=${dependency:+:}$host_array
  merge=$(submit ${dependency:+--dependency=afterok:$dependency --kill-on-invalid-dep=yes} \
    --job-name="tgammaf-$preset-merge" --output="$dir/merge.log" \
    --wrap="exec $root/scripts/full-run/merge.sh $(merge_options "$preset")") ||
    fail "sbatch of the merge of '$preset' failed"
  [[ $merge =~ ^[0-9]+$ ]] || fail "sbatch gave no job id for the merge of '$preset'"
  merge_jobs[$preset]=$merge
  echo "full-run: $preset: merge job $merge${dependency:+ after $dependency}, its verdict in $dir/merge.log"
done
$wait || exit 0

jobs=$(IFS=,; echo "${merge_jobs[*]}")
while [ -n "$(squeue -h -j "$jobs" -o %i 2>/dev/null)" ]; do sleep 2; done
for preset in "${presets[@]}"; do
  dir=$out/$preset
  if [ -f "$dir/merge.status" ]; then
    status=$(cat "$dir/merge.status")
    cat "$dir/merge.log"
  else
    # The merge never ran: a task failed or was killed. The merge run here says which.
    echo "full-run: $preset: the merge job ${merge_jobs[$preset]} did not run (a slice's task failed)"
    status=0
    eval "scripts/full-run/merge.sh $(merge_options "$preset")" || status=$?
    [ "$status" -ne 0 ] || status=1
  fi
  if [ "$status" -eq 0 ]; then check_list "$preset" || status=$?; fi
  verdict "$status"
done
exit "$worst"
