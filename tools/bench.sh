#!/usr/bin/env bash
# Builds the optimised benchmarks and runs every one of them, pinned to one core, writing the
# combined results to bench/results.json (and a short table to standard output).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
# SKYRAID_BENCH_CORE and SKYRAID_BENCH_OUT pick another core and file (runs side by side).
out=${SKYRAID_BENCH_OUT:-bench/results.json}
tmp=$(mktemp -d)
core=${SKYRAID_BENCH_CORE:-$(( $(nproc) > 2 ? 2 : 0 ))}
# The start-up benchmark opens the game's window: under Xvfb when there is no display.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s '-screen 0 720x1280x24')
fi
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "bench: $name"
  SDL_AUDIODRIVER=dummy "${display[@]}" taskset -c "$core" "$b" --benchmark_out="$tmp/$name.json" \
    --benchmark_out_format=json "$@"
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
# Growth of the cost per unit at every step of the stress layout and of the battlefield workload
# (1.0 is linear), each judged against 1.3x.
def per_unit_of(prefix, value):
    out = {}
    for b in merged["benchmarks"]:
        if b["name"].startswith(prefix) and b.get("error_occurred") is not True:
            v = value(b)
            if v:
                out[int(b["name"].split("/")[1])] = v
    return out
scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
stress = per_unit_of("BM_StressUnits/",
                     lambda b: b.get("units") and b["cpu_time"] * scale[b.get("time_unit", "ns")] / b["units"])
field = per_unit_of("BM_Battlefield/", lambda b: b.get("ns_per_unit"))
checks = {}
for label, series in (("stress", stress), ("battlefield", field)):
    sizes = sorted(series)
    for lo, hi in zip(sizes, sizes[1:]):
        checks[f"{label}_growth_per_unit_{lo}_to_{hi}"] = round(series[hi] / series[lo], 3)
if checks:
    merged["checks"] = checks
    limit = 1.3
    for k, v in checks.items():
        verdict = f"under {limit}x: about linear" if v < limit else f"NOT under {limit}x: not about linear"
        print(f"bench: {k} = {v}x  ({verdict})")
json.dump(merged, open(out, "w"), indent=1)
print(f"bench: wrote {out} ({len(merged['benchmarks'])} results)")
PY
rm -rf "$tmp"
