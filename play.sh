#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it headless (a bot racing
# three races from the saved progress); extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF
if [ $# -eq 0 ]; then set -- --headless --autoplay perfect --races 3; fi
exec "$root/build/sprint-hurdles" "$@"
