#!/usr/bin/env bash
# Installs every Debian package Skyraid needs to build, test and play.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libbullet-dev libpugixml-dev libglm-dev nlohmann-json3-dev
  libfmt-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
  xvfb xauth mesa-utils libgl1-mesa-dri libegl1 libgles2 xdotool
  libglib2.0-dev dbus openbox
  # The desktop entry's and the AppStream file's validators (tools/check_install.sh).
  desktop-file-utils appstream
  # The browser build and its tests (tools/web.sh): emscripten, Debian's source tools, brotli, the browser
  # (npm comes with node; tools/web.sh installs Debian's only where none is there).
  emscripten dpkg-dev libtinygltf-dev brotli chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=600 "${missing[@]}"
