#!/usr/bin/env bash
# Builds the optimised benchmarks and runs every one of them, pinned to one core, writing the
# combined results to bench/results.json (and a short table to standard output).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
out=bench/results.json
tmp=$(mktemp -d)
core=$(( $(nproc) > 2 ? 2 : 0 ))
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "bench: $name"
  taskset -c "$core" "$b" --benchmark_out="$tmp/$name.json" --benchmark_out_format=json "$@"
done
python3 - "$tmp" "$out" <<'PY'
import json, os, platform, sys
tmp, out = sys.argv[1], sys.argv[2]
merged = {"machine": {}, "benchmarks": []}
for f in sorted(os.listdir(tmp)):
    data = json.load(open(os.path.join(tmp, f)))
    merged["machine"] = data.get("context", {})
    for b in data.get("benchmarks", []):
        b["binary"] = f[:-5]
        merged["benchmarks"].append(b)
# Growth of the stress layout: cost per unit from 10^2 to 10^3 and from 10^3 to 10^4 (1.0 is linear).
per_unit = {}
for b in merged["benchmarks"]:
    if b["name"].startswith("BM_StressUnits/") and b.get("units"):
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        per_unit[int(b["name"].split("/")[1])] = b["cpu_time"] * scale / b["units"]
checks = {}
for lo, hi in ((100, 1000), (1000, 10000)):
    if lo in per_unit and hi in per_unit:
        checks[f"stress_growth_per_unit_{lo}_to_{hi}"] = round(per_unit[hi] / per_unit[lo], 3)
# The battlefield workload's cost per unit from 10^3 to 10^4 units (goal: under 1.3x).
field = {}
for b in merged["benchmarks"]:
    if b["name"].startswith("BM_Battlefield/") and b.get("ns_per_unit"):
        field[int(b["name"].split("/")[1])] = b["ns_per_unit"]
if 1000 in field and 10000 in field:
    checks["battlefield_growth_per_unit_1000_to_10000"] = round(field[10000] / field[1000], 3)
if checks:
    merged["checks"] = checks
    for k, v in checks.items():
        # About linear: under 1.3x per unit for ten times as many units (as bench_battle says too).
        limit = 1.3
        verdict = f"under {limit}x: about linear" if v < limit else f"NOT under {limit}x: not about linear"
        print(f"bench: {k} = {v}x  ({verdict})")
json.dump(merged, open(out, "w"), indent=1)
print(f"bench: wrote {out} ({len(merged['benchmarks'])} results)")
PY
rm -rf "$tmp"
