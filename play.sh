#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window to play. With no
# display it says so and plays headless instead (a bot racing three races from the
# saved progress). Arguments go to the game: ./play.sh --headless ... as before.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): playing headless instead" >&2
  set -- --headless --autoplay perfect --races 3
fi
exec "$root/build/sprint-hurdles" "$@"
