#!/usr/bin/env bash
# Counts the inputs whose tgammaf bits differ between the host and 32-bit PowerPC (under
# qemu-ppc), over a strided sweep in all four directions. The two platforms' tgamma are
# different code, so this is a figure, not a test.
# usage: scripts/compare-platforms.sh [STRIDE]   (default 4099)
set -euo pipefail
cd "$(dirname "$0")/.."
stride=${1:-4099}

for preset in default powerpc; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
done
out=build/compare-platforms
mkdir -p "$out"
build/default/bin/tgammaf-verify --stride "$stride" --no-accuracy --dump "$out/host.dump" 2>/dev/null | grep verdict
qemu-ppc -L /usr/powerpc-linux-gnu build/powerpc/bin/tgammaf_verify_emulated --stride "$stride" --no-accuracy \
  --threads "$(nproc)" --dump "$out/powerpc.dump" 2>/dev/null | grep verdict
echo "stride $stride, four directions:"
# A difference is the figure this reports (exit 1), not a failure of the script.
build/default/bin/tgammaf-verify --compare "$out/host.dump" "$out/powerpc.dump" || [ $? -eq 1 ]
