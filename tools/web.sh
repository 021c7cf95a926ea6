#!/usr/bin/env bash
# Builds Skyraid for the browser (WebAssembly + WebGL 2) into build/web/:
#   tools/web.sh            install emscripten, build the libraries once per machine, build the game
#   tools/web.sh --libs     only the libraries (into the per-user cache)
#   tools/web.sh --serve    serve build/web on http://127.0.0.1:${PORT:-8000}/ as a web server should
#                           (its Brotli and gzip copies with their Content-Encoding: web/serve.py)
#   tools/web.sh --smoke    the browser test: headless Chromium at a phone's size plays level 1 by
#                           touch and finds the save kept after a reload (web/test/smoke.mjs;
#                           installs chromium and puppeteer-core); leaves build/web-test/phone.png
#   tools/web.sh --page     only the page's own tests (web/test/page.mjs, also run by --smoke): Fast 3G,
#                           offline start, install check, full quota, refused IndexedDB, hidden then
#                           closed, blocked download, no WebGL 2; leaves pictures in build/web-test/
#   tools/web.sh --sim      the same `sim` results under node as from build/dev (web/test/sim_same.py)
#
# SDL2, Bullet and pugixml are Debian's own source packages, built with emscripten into
# ~/.cache/skyraid-web/<name>-<version>-<flags hash>/ (SKYRAID_WEB_CACHE moves it). A folder is
# built once and reused by every later run and every clone on the machine; new flags or a new
# source version make a new folder. Nothing built there is ever copied into the repository.
# The cache is shared by every run on the machine: a run takes its lock (flock on
# <cache>/lock) while it fetches or builds there, so a second run waits instead of meeting a
# half-built library. build/web holds only what a web server serves; the CMake tree is build/web-cmake.
# The header-only libraries (glm, fmt, nlohmann-json, stb) come from the machine's Debian packages.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${SKYRAID_WEB_CACHE:-$HOME/.cache/skyraid-web}"
jobs="${JOBS:-$(nproc)}"
mode="build"
case "${1:-}" in
  --serve) mode="serve" ;;
  --libs) mode="libs" ;;
  --smoke) mode="smoke" ;;
  --page) mode="page" ;;
  --sim) mode="sim" ;;
  "") ;;
  *) echo "web: unknown option '$1' (use --serve, --smoke, --page, --sim or --libs)" >&2; exit 2 ;;
esac

if [ "$mode" = "serve" ]; then
  if [ ! -f "$root/build/web/index.html" ]; then
    echo "web: build/web/index.html is missing; run tools/web.sh first" >&2
    exit 1
  fi
  port="${PORT:-8000}"
  echo "web: serving build/web on http://127.0.0.1:$port/"
  exec python3 "$root/web/serve.py" "$root/build/web" "$port"
fi

log() { echo "web: $*"; }

# take_cache_lock: holds the cache's lock until release_cache_lock or the end of this run. Another
# run holding it is waited for (and said so once).
take_cache_lock() {
  mkdir -p "$cache"
  exec 9>"$cache/lock"
  if ! flock -n 9; then
    log "another tools/web.sh is using $cache: waiting for it"
    flock 9
  fi
}
release_cache_lock() { flock -u 9; exec 9>&-; }

# --- Tools -------------------------------------------------------------------------------------
apt_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  log "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null ||
    { echo "web: cannot install ${missing[*]}: the browser build and its tests need them" >&2; exit 1; }
}
apt_install emscripten dpkg-dev cmake ninja-build python3 brotli libglm-dev libfmt-dev nlohmann-json3-dev libstb-dev libtinygltf-dev

if [ "$mode" = "smoke" ] || [ "$mode" = "page" ]; then
  [ -f "$root/build/web/index.html" ] || { echo "web: build/web is missing; run tools/web.sh first" >&2; exit 1; }
  apt_install chromium
  command -v npm >/dev/null || apt_install npm
  node_dir="$cache/node"
  take_cache_lock
  mkdir -p "$node_dir"
  if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    log "installing puppeteer-core into $node_dir"
    (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund puppeteer-core@22.15.0 >/dev/null)
  fi
  release_cache_lock
  # The tests run from a folder of this run's own (beside the cache's node_modules, which they import).
  test_dir="$(mktemp -d "$node_dir/run.XXXXXX")"
  cp "$root/web/test/"*.mjs "$test_dir/"
  # A free loopback port unless one is asked for: two runs on one machine must not meet.
  port="${PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
  # A copy of the site: one test serves a new build from it.
  site="$test_dir/site"
  cp -r "$root/build/web" "$site"
  python3 "$root/web/serve.py" "$site" "$port" --quiet &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -rf "$test_dir"' EXIT
  for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
    sleep 0.2
  done
  mkdir -p "$root/build/web-test"
  if [ "$mode" = "smoke" ]; then
    node "$test_dir/smoke.mjs" "http://127.0.0.1:$port/" "$root/build/web-test/phone.png"
    log "browser test passed; the phone-size picture is build/web-test/phone.png"
  fi
  node "$test_dir/page.mjs" "http://127.0.0.1:$port/" "$root/build/web-test" "$site"
  log "page tests passed; their pictures are in build/web-test/"
  exit 0
fi

if [ "$mode" = "sim" ]; then
  for f in build/dev/app/skyraid build/web/skyraid.js; do
    [ -f "$root/$f" ] || { echo "web: $f is missing; build it first" >&2; exit 1; }
  done
  exec python3 "$root/web/test/sim_same.py" "$root/build/dev/app/skyraid" "$root/build/web/skyraid.js" "$root/content"
fi

# Debian's emscripten finds its node modules (acorn) only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcc_version="$(emcc --version | head -1)"

# --- Debian source packages, fetched through a private apt setup ---------------------------------
# A copy of the machine's Debian entry with Types: deb-src, used with its own lists and cache, so
# the system's apt configuration is never touched.
apt_dir="$cache/apt"
src_dir="$cache/sources"
apt_opts=(-o Dir::Etc::SourceList=/nonexistent -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root -q)
fetch_sources() {
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
  if [ -z "$(ls -A "$apt_dir/parts")" ]; then
    # deb822 stanzas naming deb.debian.org, and one-line entries, each turned into deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /deb\.debian\.org/' "$f" |
        sed 's/^Types:.*/Types: deb-src/' >>"$apt_dir/parts/debian.sources"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      { grep -E '^deb .*deb\.debian\.org' "$f" || true; } | sed 's/^deb /deb-src /' >>"$apt_dir/parts/debian.list"
    done
    find "$apt_dir/parts" -empty -delete
    if [ -z "$(ls -A "$apt_dir/parts")" ]; then
      echo "web: no deb.debian.org entry in /etc/apt to fetch source packages from" >&2
      exit 1
    fi
  fi
  if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
    log "reading the Debian source lists"
    apt-get "${apt_opts[@]}" update >/dev/null
  fi
  local need=()
  for p in libsdl2 bullet pugixml; do
    ls "$src_dir/${p}_"*.dsc >/dev/null 2>&1 || need+=("$p")
  done
  if [ ${#need[@]} -gt 0 ]; then
    log "fetching source packages: ${need[*]}"
    (cd "$src_dir" && apt-get "${apt_opts[@]}" source --download-only "${need[@]}" >/dev/null)
  fi
}

dsc_of() { ls "$src_dir/${1}_"*.dsc | sort -V | tail -1; }
version_of() { basename "$(dsc_of "$1")" .dsc | sed "s/^${1}_//"; }

# build_lib NAME PACKAGE CMAKE_ARGS... : configures, builds and installs one source package into
# its cache folder unless that folder is already complete; prints nothing else on success.
lib_prefix=()
build_lib() {
  local name="$1" pkg="$2"
  shift 2
  local version hash dir
  version="$(version_of "$pkg")"
  hash="$(printf '%s\n' "$emcc_version" "$@" | sha256sum | cut -c1-12)"
  dir="$cache/$name-$version-$hash"
  lib_prefix+=("$dir/install")
  if [ -f "$dir/complete" ]; then return 0; fi
  log "building $name $version with emscripten (once per machine) in $dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  dpkg-source --no-check -x "$(dsc_of "$pkg")" "$dir/src" >/dev/null
  local start=$SECONDS
  emcmake cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/install" "$@" >"$dir/configure.log" 2>&1 ||
    { tail -30 "$dir/configure.log" >&2; exit 1; }
  cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; exit 1; }
  cmake --install "$dir/build" >"$dir/install.log" 2>&1 || { tail -30 "$dir/install.log" >&2; exit 1; }
  touch "$dir/complete"
  log "$name built in $((SECONDS - start)) s"
}

take_cache_lock
fetch_sources
build_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_lib bullet bullet -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON
build_lib pugixml pugixml -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
release_cache_lock

if [ "$mode" = "libs" ]; then
  printf '%s\n' "${lib_prefix[@]}"
  exit 0
fi

# --- The game ----------------------------------------------------------------------------------
prefix_path="$(IFS=';'; echo "${lib_prefix[*]}")"
start=$SECONDS
cd "$root"
# Earlier builds kept their CMake tree inside the site folder.
rm -rf build/web/cmake
emcmake cmake --preset web -DSKYRAID_WEB_PREFIX="$prefix_path" -DSKYRAID_WEB_SITE="$root/build/web" >/dev/null
cmake --build --preset web -j "$jobs"
log "game built in $((SECONDS - start)) s"
for f in index.html sw.js manifest.webmanifest skyraid.js skyraid.wasm skyraid.data skyraid.wasm.br skyraid.data.gz; do
  [ -f "build/web/$f" ] || { echo "web: build/web/$f was not made" >&2; exit 1; }
done
raw=0 gz=0 br=0
for f in index.html skyraid.js skyraid.wasm skyraid.data; do
  size=$(stat -c %s "build/web/$f")
  raw=$((raw + size))
  gz=$((gz + $( [ -f "build/web/$f.gz" ] && stat -c %s "build/web/$f.gz" || echo "$size")))
  br=$((br + $( [ -f "build/web/$f.br" ] && stat -c %s "build/web/$f.br" || echo "$size")))
done
log "build/web is ready: the game's download is $((raw / 1024)) KiB, $((gz / 1024)) KiB gzip, $((br / 1024)) KiB Brotli (tools/web.sh --serve to try it)"
