#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts, for each cross target, the results whose bits differ from the host's (x86-64)
# over a strided sweep in all four directions, differences in value and in NaN payloads
# only apart. The targets' tgamma are different builds of different code, so these are
# figures: the command fails only when a sweep or a comparison cannot be run, or when a
# target's own conversion proof fails.
# usage: scripts/compare-platforms.sh [STRIDE [PRESET...]]   (default: 4099, every cross preset)
#        scripts/compare-platforms.sh --help
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  -*) printf 'compare-platforms: unknown option %s\nusage: scripts/compare-platforms.sh [STRIDE [PRESET...]]\n' "'$1'" >&2; exit 2 ;;
esac
stride=${1:-4099}
[[ $stride =~ ^[1-9][0-9]*$ ]] || { echo "compare-platforms: stride '$stride' is not a positive number" >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(powerpc i686 aarch64 armhf s390x ppc64 ppc64le riscv64 mips64el)
threads=${TGAMMAF_COMPARE_THREADS:-$(nproc)}

out=build/compare-platforms
mkdir -p "$out"
# Under set -e a failure before the last command of an && list does not end the script:
# each list here ends in its own || exit.
{ cmake --preset default >/dev/null && cmake --build --preset default --target tgammaf_verify -j 4 >/dev/null; } ||
  { echo "compare-platforms: the host build failed" >&2; exit 2; }
build/default/bin/tgammaf-verify --stride "$stride" --no-accuracy --threads "$threads" --dump "$out/host.dump" \
  > "$out/host.log" 2>&1 || { echo "compare-platforms: the host sweep failed, see $out/host.log" >&2; exit 2; }

status=0
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j 4 >/dev/null ||
    { echo "compare-platforms: the build of '$preset' failed" >&2; exit 2; }
  read -r -a emulator < "build/$preset/tgammaf-target-emulator.txt"
  verifier=build/$preset/bin/tgammaf_verify_emulated
  [ -x "$verifier" ] || verifier=build/$preset/bin/tgammaf-verify
  if ! "${emulator[@]}" "$verifier" --stride "$stride" --no-accuracy --threads "$threads" \
      --dump "$out/$preset.dump" > "$out/$preset.log" 2>&1; then
    echo "$preset: the sweep failed, see $out/$preset.log"
    status=1
    continue
  fi
  # --compare exits 1 when the dumps differ, which here is the figure sought.
  compare_status=0
  build/default/bin/tgammaf-verify --compare "$out/host.dump" "$out/$preset.dump" > "$out/$preset.compare" ||
    compare_status=$?
  [ "$compare_status" -le 1 ] || { echo "compare-platforms: comparing '$preset' failed" >&2; exit 2; }
  # Assigned first: a failure inside echo's argument would go unseen.
  differences="$(grep ' results differ in value' "$out/$preset.compare")" ||
    { echo "compare-platforms: no count of differences in $out/$preset.compare" >&2; exit 2; }
  echo "$preset: stride $stride, four directions: $differences"
  rm -f "$out/$preset.dump"
done
exit "$status"
