#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window to play. With no
# display it says so and plays headless instead (a bot racing three races from the
# saved progress). Arguments go to the game: ./play.sh --headless ... runs it headless.
# --web [PORT]: builds the web page and serves it on 127.0.0.1 (default port 8080).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
if [ "${1:-}" = --web ]; then
  "$root/scripts/build-web.sh" --page
  port=${2:-8080}
  echo "Sprint Hurdles in the browser: http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build-web" "$port"
fi
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): playing headless instead" >&2
  set -- --headless --autoplay perfect --races 3
fi
exec "$root/build/sprint-hurdles" "$@"
