#!/usr/bin/env bash
# Checks the layering of the whole tree (tools/check_layering.py: engine/ never includes game/ or
# app/; game/ never app/, bench/ or tests/; a service's internal/ headers are its own, its tests' and
# its benchmarks', except core's, which the engine's other services may use, as the pooled storage
# of components comes from core) and the length of every function (tools/check_function_length.py:
# none over 80 lines in engine/, game/, app/ and the render demo), then runs clang-tidy (the pinned
# clang-tidy-14, with .clang-tidy) over every C++ source of engine/, game/ and app/, in parallel, on
# the compile commands of the dev build (configured when missing). Any fault fails. `tools/lint.sh FILE...` runs clang-tidy on
# only those files (the layering and the lengths are always checked whole: they take a second).
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/check_layering.py
python3 tools/check_function_length.py
build=build/dev
[ -f "$build/compile_commands.json" ] || cmake --preset dev >/dev/null
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
fi
jobs=${SKYRAID_LINT_JOBS:-$(nproc)}
start=$(date +%s)
log=$build/lint.log # kept for reading after a failure
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 4 clang-tidy-14 -p "$build" --quiet >"$log" 2>/dev/null || status=$?
if grep -E '(warning|error):' "$log" >/dev/null; then
  grep -E -A3 '(warning|error):' "$log" | head -200
  echo "lint: clang-tidy found problems in ${#files[@]} files (all of it in $log)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$log" | head -50
  echo "lint: clang-tidy failed (exit $status)" >&2
  exit 1
fi
echo "lint: ${#files[@]} files clean in $(( $(date +%s) - start )) s ($jobs jobs)"
