#!/usr/bin/env bash
# The conversion proof on a cross target over every binary32 input in all four rounding
# directions (2^34 results), in slices, resumable, and compared with the host through
# the verifier's digests.
#
# usage: scripts/target-full-run.sh [--preset NAME] [--threads N] [--slices FIRST-LAST]
#                                   [--out DIR]
#   --preset   a cross preset of CMakePresets.json (default: powerpc)
#   --threads  verifier threads (default: every core)
#   --slices   run only these of the 64 slices of 2^26 inputs (default 0-63)
#   --out      where slice logs and digests go (default build/full-run/PRESET)
#
# Each slice writes OUT/slice-NN.log and, where the verifier writes digests,
# OUT/slice-NN.digest; a slice whose proof held is marked OUT/slice-NN.done and skipped
# when the command is run again. When every slice is done, the digests are joined into
# OUT/target.digest and compared with OUT/host.digest from the host's verifier.
# Exit status: 0 when every slice held and the digests agree, 1 on a mismatch or a
# difference, 2 on bad usage or a failure to build or run.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=powerpc
threads=$(nproc)
first_slice=0
last_slice=63
out=""
fail() { echo "target-full-run: $*" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) [ $# -ge 2 ] || fail "--preset needs a value"; preset=$2; shift 2 ;;
    --threads) [ $# -ge 2 ] || fail "--threads needs a value"; threads=$2; shift 2 ;;
    --slices)
      [ $# -ge 2 ] || fail "--slices needs a value"
      [[ $2 =~ ^([0-9]+)-([0-9]+)$ ]] || fail "--slices: '$2' is not FIRST-LAST"
      first_slice=$((10#${BASH_REMATCH[1]})); last_slice=$((10#${BASH_REMATCH[2]}))
      shift 2 ;;
    --out) [ $# -ge 2 ] || fail "--out needs a value"; out=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) fail "unknown option '$1'" ;;
  esac
done
[[ $threads =~ ^[1-9][0-9]*$ ]] || fail "--threads: '$threads' is not a positive number"
[ "$first_slice" -le "$last_slice" ] && [ "$last_slice" -le 63 ] || fail "--slices: must lie within 0-63"
out=${out:-build/full-run/$preset}
mkdir -p "$out" || fail "cannot create $out"

# A build of its own, so that rebuilding the preset's tree during a run changes nothing.
build=$out/build
cmake --preset "$preset" -B "$build" >/dev/null || fail "configure of preset '$preset' failed"
emulator_file=$build/tgammaf-target-emulator.txt
[ -f "$emulator_file" ] || fail "'$preset' is not a cross preset (no $emulator_file)"
read -r -a emulator < "$emulator_file"
# The verifier with the target's test support where it has one (PowerPC's SIGILL handler).
target=tgammaf_verify verifier=$build/bin/tgammaf-verify
targets=$(cmake --build "$build" --target help) || fail "cannot list the targets of $build"
if grep -q 'tgammaf_verify_emulated$' <<< "$targets"; then
  target=tgammaf_verify_emulated verifier=$build/bin/tgammaf_verify_emulated
fi
cmake --build "$build" --target "$target" -j 4 >/dev/null || fail "build of the verifier for '$preset' failed"
digests=false
if "${emulator[@]}" "$verifier" --help | grep -q -- '--digest'; then digests=true; fi

slice_size=$((1 << 26))
failed=0
start=$(date +%s)
for ((slice = first_slice; slice <= last_slice; slice++)); do
  name=$(printf 'slice-%02d' "$slice")
  [ -f "$out/$name.done" ] && continue
  from=$(printf '%x' $((slice * slice_size)))
  to=$(printf '%x' $(((slice + 1) * slice_size - 1)))
  args=(--from "$from" --to "$to" --no-accuracy --threads "$threads")
  $digests && args+=(--digest "$out/$name.digest")
  slice_start=$(date +%s)
  status=0
  "${emulator[@]}" "$verifier" "${args[@]}" > "$out/$name.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ] && grep -q '^conversion mismatches: 0 ' "$out/$name.log"; then
    touch "$out/$name.done"
    echo "$name 0x$from..0x$to: holds ($(( $(date +%s) - slice_start )) s)"
  elif [ "$status" -eq 1 ]; then
    echo "$name 0x$from..0x$to: MISMATCH, see $out/$name.log"
    failed=$((failed + 1))
  else
    # A verifier that could not run or crashed: the other slices would fare no better.
    fail "$name: the verifier failed (status $status), see $out/$name.log"
  fi
done
echo "slices $first_slice-$last_slice: $failed failed, $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ] || exit 1

for ((slice = 0; slice <= 63; slice++)); do
  [ -f "$out/$(printf 'slice-%02d' "$slice").done" ] || { echo "not every slice is done yet"; exit 0; }
done
if ! $digests; then
  echo "every slice holds; this verifier writes no digests, so there is no host comparison"
  exit 0
fi
cat "$out"/slice-??.digest > "$out/target.digest" || fail "cannot join the digests"
if [ ! -s "$out/host.digest" ]; then
  cmake --preset default >/dev/null && cmake --build --preset default --target tgammaf_verify -j 4 >/dev/null ||
    fail "host build failed"
  build/default/bin/tgammaf-verify --no-accuracy --digest "$out/host.digest.partial" > "$out/host.log" 2>&1 ||
    { echo "the host's own proof failed, see $out/host.log"; exit 1; }
  mv "$out/host.digest.partial" "$out/host.digest"
fi
build/default/bin/tgammaf-verify --compare "$out/host.digest" "$out/target.digest"
