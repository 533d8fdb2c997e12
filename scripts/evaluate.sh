#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library and the evaluator (configuring the host build, which needs GoogleTest,
# MPFR and arb for its tests and tools), then evaluates tgammaf for the given arguments.
# usage: scripts/evaluate.sh [tgammaf options and arguments], e.g. 5 0.5 -34.5 -r all
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh evaluate >&2
cmake --preset default >/dev/null
cmake --build --preset default --target tgammaf_evaluator -j "$(nproc)" >/dev/null
exec build/default/bin/tgammaf "$@"
