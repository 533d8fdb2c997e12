#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Tables the benchmark medians as ns per call and as ratios to the bare tgamma call."""
import json
import sys

rows = {}
for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name, linkage, arg = b["run_name"].split("/")
        rows[(name, linkage, arg)] = b["ns_per_call"] * 1e9 if b["ns_per_call"] < 1e-3 else b["ns_per_call"]

inputs = {"0": "finite range", "1": "bit patterns"}
print("| function | linkage | inputs | throughput ns/call | ratio | latency ns/call | ratio |")
print("|---|---|---|---|---|---|---|")
for fn in ("bare_tgamma", "tgammaf", "inline", "platform"):
    for linkage in ("shared", "static"):
        for arg in ("0", "1"):
            t = rows.get((fn + "_throughput", linkage, arg))
            l = rows.get((fn + "_latency", linkage, arg))
            bt = rows.get(("bare_tgamma_throughput", linkage, arg))
            bl = rows.get(("bare_tgamma_latency", linkage, arg))
            if t is None or l is None:
                continue
            print(f"| {fn} | {linkage} | {inputs[arg]} | {t:.2f} | {t / bt:.4f} | {l:.2f} | {l / bl:.4f} |")
