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
json.dump(merged, open(out, "w"), indent=1)
print(f"bench: wrote {out} ({len(merged['benchmarks'])} results)")
PY
rm -rf "$tmp"
