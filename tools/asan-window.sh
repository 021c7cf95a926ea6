#!/usr/bin/env bash
# A scripted level in the window, then a few levels of the sim, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset): any report, a leak of the game's own included, fails.
# The leaks of the system's libraries the game cannot free are in tools/sanitizers/lsan.supp.
#     tools/asan-window.sh BUILD_DIR      (BUILD_DIR/app/skyraid, built by the asan preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
game="$build/app/skyraid"
supp="$PWD/tools/sanitizers/lsan.supp"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"

# Tap Play, hold the stick up through the battle, and end the level as the airship's win does.
cat > "$work/level.txt" <<'SCRIPT'
30 tap 347 943
60 down 347 1010
61 move 347 960
62 move 347 930
400 up 347 930
420 win
SCRIPT
if command -v xvfb-run >/dev/null; then
  # Mesa's software driver is kept loaded to the end (preloaded after the sanitizer's runtime), so
  # that what it still holds at exit is not taken for a leak of an unknown library.
  asan_runtime=$(ldd "$game" | awk '/libasan/ {print $3}')
  driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
  SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 720x1280x24' \
    env LD_PRELOAD="$asan_runtime${driver:+ $driver}" \
    "$game" --data-dir "$work/window" --script "$work/level.txt" --frames 600 > "$work/window.log" 2>&1 ||
    { cat "$work/window.log"; echo "asan-window: the window's run failed"; exit 1; }
  echo "asan-window: a scripted level in the window, no report"
else
  echo "asan-window: no xvfb-run here: the window's run is skipped"
fi
"$game" sim --level 1 --pilot newcomer --data-dir "$work/sim" --max-seconds 120 > "$work/sim.log" 2>&1 ||
  { cat "$work/sim.log"; echo "asan-window: the sim's run failed"; exit 1; }
"$game" sim --level 2 --shop greedy --max-seconds 120 >> "$work/sim.log" 2>&1 ||
  { cat "$work/sim.log"; echo "asan-window: the sim's run failed"; exit 1; }
echo "asan-window: two levels of the sim, no report"
