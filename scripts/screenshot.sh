#!/usr/bin/env bash
# Regenerates docs/screenshot.png, the README's picture of a race: builds the game,
# plays the first seconds of a race in an offscreen window and saves that frame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen "$root/build/sprint-hurdles" --seed 1 --data-dir "$data" --script - <<SCRIPT
prefs set Level int 2
restart
bot perfect
click StartBtn
until racing
wait 3
screenshot $root/docs/screenshot.png
SCRIPT
echo "wrote docs/screenshot.png"
