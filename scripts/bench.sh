#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the library into build/bench-prefix, builds the benchmarks against that install,
# runs them and prints the table; then counts instructions per call under callgrind.
# usage: scripts/bench.sh [--brief]   (--brief: one short repetition, to keep them working)
#        scripts/bench.sh --help
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
cd "$(dirname "$0")/.."

usage_line="usage: scripts/bench.sh [--brief]"
repetitions=40 min_time=0.05
case "$#:${1:-}" in
  0:) ;;
  1:--brief) repetitions=1 min_time=0.01 ;;
  1:-h | 1:--help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  *) printf 'bench: unknown option or argument %s\n%s\n' "'$*'" "$usage_line" >&2; exit 2 ;;
esac
scripts/install-packages.sh bench >&2
# One core, and the benchmarks' repetitions interleaved at random, so that drifts of the
# machine's speed fall on every function alike.
pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -gt 2 ]; then pin=(taskset -c 1); fi

cmake --preset default >/dev/null
cmake --build --preset default --target tgammaf_shared tgammaf_static -j "$(nproc)" >/dev/null
prefix=$PWD/build/bench-prefix
# The library's two components, which are all that is built here (a whole install would
# want the tools too, which a fresh build tree does not have).
for component in runtime development; do
  cmake --install build/default --prefix "$prefix" --component "$component" >/dev/null
done
cmake -S bench -B build/bench -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null

for linkage in shared static; do
  "${pin[@]}" build/bench/tgammaf_bench_$linkage --benchmark_repetitions=$repetitions \
    --benchmark_min_time=$min_time --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out=build/bench/$linkage.json --benchmark_out_format=json >/dev/null
done
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) cores"
python3 bench/report.py build/bench/shared.json build/bench/static.json

valgrind --tool=callgrind --callgrind-out-file=build/bench/callgrind.out \
  build/bench/tgammaf_instruction_count >/dev/null 2>&1
callgrind_annotate --inclusive=yes build/bench/callgrind.out 2>/dev/null | python3 -c '
import re, sys
inclusive = {}
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+)\s.*:(tgammaf|tgamma|tgamma@plt) ", line)
    if m and m.group(2) not in inclusive:
        inclusive[m.group(2)] = int(m.group(1).replace(",", ""))
calls = 100000
extra = (inclusive["tgammaf"] - inclusive["tgamma"]) / calls
print(f"callgrind: tgammaf {inclusive['"'"'tgammaf'"'"']} Ir, tgamma {inclusive['"'"'tgamma'"'"']} Ir over {calls} calls: "
      f"{extra:.2f} instructions per call beyond tgamma")
'
