#!/usr/bin/env bash
# Runs clang-tidy (the pinned clang-tidy-14, with .clang-tidy) over every C++ source of engine/,
# game/ and app/, in parallel, on the compile commands of the dev build (configured when missing).
# Any warning fails. `tools/lint.sh FILE...` checks only those files.
set -euo pipefail
cd "$(dirname "$0")/.."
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
