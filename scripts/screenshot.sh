#!/usr/bin/env bash
# Regenerates the pictures of the game: docs/screenshot.png, the README's picture of a
# race, and the gallery of every screen and moment in docs/screens/ with its page
# docs/SCREENS.md (scripts/gallery.py). Builds the game, then plays it in an offscreen
# window. One command after any change to how the game looks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF
export SDL_VIDEODRIVER=offscreen
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$root/build/sprint-hurdles" --seed 1 --data-dir "$data" --script - <<SCRIPT
prefs set Level int 2
restart
bot perfect
click StartBtn
until racing
wait 3
screenshot $root/docs/screenshot.png
SCRIPT
echo "wrote docs/screenshot.png"
/usr/bin/python3 "$root/scripts/gallery.py" "$root/build/sprint-hurdles"
echo "wrote docs/screens/ and docs/SCREENS.md"
