#!/usr/bin/env bash
# Builds Skyraid, checks its formatting and lint, and runs every test: unit and integration tests
# through CTest, then the fuzz targets for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)

# Every C++ file as the pinned clang-format writes it.
tools/format.sh --check
# content/ is what the generators under tools/content/ write (a hand edit of a generated file fails).
python3 tools/content/make_content.py --check

# Warnings are errors here: the build must compile clean.
cmake --preset dev -DSKYRAID_WERROR=ON
cmake --build --preset dev -j "$jobs"
# The layering of the includes, then clang-tidy over engine/, game/ and app/ on the build's compile
# commands: any fault fails.
SKYRAID_LINT_JOBS="$jobs" tools/lint.sh
SDL_AUDIODRIVER=dummy ctest --preset dev -j "$jobs"
# The painted frames once more through a real X server with Mesa, where one can be started.
if command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 720x1280x24' \
    ctest --preset dev -R 'PlayFrameTest|RenderFrameTest'
fi

# The sanitizers: a scripted level in the window and two levels of the sim built with AddressSanitizer
# and UndefinedBehaviorSanitizer; only the game itself is built for it.
cmake --preset asan
cmake --build --preset asan -j "$jobs" --target skyraid
tools/asan-window.sh build/asan

# Built outside the source tree and installed into a prefix: the content found both ways, the
# desktop entry and the AppStream file valid.
SKYRAID_JOBS="$jobs" tools/check_install.sh

if [ -d fuzz ] && command -v clang++-14 >/dev/null; then
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  tools/run-fuzz.sh build/fuzz "${SKYRAID_FUZZ_SECONDS:-30}"
fi
# The browser build: emscripten and the libraries it builds once per machine (kept in ~/.cache),
# the game as a page played by touch in headless Chromium, and `sim` under node giving the same
# results as the build above. No display needed; a toolchain that cannot be installed fails here.
tools/web.sh
tools/web.sh --smoke
tools/web.sh --sim
echo "test.sh: all tests passed"
