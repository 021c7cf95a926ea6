#!/usr/bin/env bash
# The game built and installed the way a packager would: a release build (warnings are errors) in a
# folder outside the source tree (where the program finds its content by the path the build was
# configured with), with the command line test run there; then `cmake --install` into a prefix of its own, the
# installed program run from / (it finds PREFIX/share/skyraid from its own place), and the desktop
# entry and the AppStream file validated.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKYRAID_JOBS:-$(nproc)}
outside=$(mktemp -d /tmp/skyraid-outside-XXXXXX)
trap 'rm -rf "$outside"' EXIT
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$outside/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYRAID_BENCH=OFF \
  -DSKYRAID_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$outside/build" -j "$jobs" --target skyraid
SDL_AUDIODRIVER=dummy ctest --test-dir "$outside/build" -R '^command_line$' --output-on-failure

prefix="$outside/prefix"
cmake --install "$outside/build" --prefix "$prefix" >/dev/null
(cd / && "$prefix/bin/skyraid" check-content)
(cd / && SDL_AUDIODRIVER=dummy "$prefix/bin/skyraid" sim --level 1 >/dev/null)
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
test -s "$prefix/share/icons/hicolor/256x256/apps/io.github.skyraid.Skyraid.png"
echo "check_install: built outside the tree and installed into $prefix: content found, desktop files valid"
