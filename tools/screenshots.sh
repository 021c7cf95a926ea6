#!/usr/bin/env bash
# Paints the README's pictures under Xvfb with Mesa: each docs/scripts/NAME.txt pilots a fresh game
# (its own empty data folder, or one holding docs/scripts/NAME.save as the save file) and writes
# docs/NAME.png.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${SKYRAID_BIN:-build/dev/app/skyraid}
for script in docs/scripts/*.txt; do
  data=$(mktemp -d)
  save="${script%.txt}.save"
  if [ -f "$save" ]; then cp "$save" "$data/PlayerSave.save"; fi
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 720x1280x24' "$game" --data-dir "$data" --script "$script"
  rm -rf "$data"
done
