#!/usr/bin/env bash
# Builds Skyraid and runs every test: unit and integration tests through CTest,
# then the fuzz targets for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)

# Every C++ file as the pinned clang-format writes it.
tools/format.sh --check

# Warnings are errors here: the build must compile clean.
cmake --preset dev -DSKYRAID_WERROR=ON
cmake --build --preset dev -j "$jobs"
SDL_AUDIODRIVER=dummy ctest --preset dev -j "$jobs"
# The painted frames once more through a real X server with Mesa, where one can be started.
if command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 720x1280x24' \
    ctest --preset dev -R 'PlayFrameTest|RenderFrameTest'
fi

if [ -d fuzz ] && command -v clang++-14 >/dev/null; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  tools/run-fuzz.sh build/fuzz "${SKYRAID_FUZZ_SECONDS:-30}"
fi
echo "test.sh: all tests passed"
