#!/usr/bin/env bash
# Builds Skyraid (optimised) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target skyraid
exec build/release/app/skyraid "$@"
