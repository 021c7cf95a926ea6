#!/usr/bin/env bash
# Paints the README's pictures under Xvfb with Mesa: each docs/scripts/NAME.txt pilots a fresh game
# (its own empty data folder, or one holding docs/scripts/NAME.save as the save file,
# docs/scripts/NAME.progress as the stars and stages beside it, and the files of
# docs/scripts/NAME.files/ beside them) and writes
# docs/NAME.png (at 720x1280, or the size its "# size: WxH" line asks for). A NAME.watching beside
# a script pilots the watch of the run that script's battle kept.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${SKYRAID_BIN:-build/dev/app/skyraid}
for script in docs/scripts/*.txt; do
  data=$(mktemp -d)
  save="${script%.txt}.save"
  if [ -f "$save" ]; then cp "$save" "$data/PlayerSave.save"; fi
  if [ -f "${script%.txt}.progress" ]; then cp "${script%.txt}.progress" "$data/PlayerSave.progress"; fi
  files="${script%.txt}.files"
  if [ -d "$files" ]; then cp "$files"/* "$data/"; fi
  # A script may ask for another screen: "# size: 390x844".
  size=$(sed -n 's/^# size: *\([0-9]*x[0-9]*\).*/\1/p' "$script" | head -n 1)
  size=${size:-720x1280}
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --data-dir "$data" --script "$script"
  # NAME.watching beside it: the run its battle kept (the end panel's SHARE RUN) is watched with it.
  watching="${script%.txt}.watching"
  if [ -f "$watching" ]; then
    run=$(ls "$data"/runs/*.run | head -n 1)
    viewer=$(mktemp -d)
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --data-dir "$viewer" \
      --watch "$run" --script "$watching"
    rm -rf "$viewer"
  fi
  rm -rf "$data"
done
