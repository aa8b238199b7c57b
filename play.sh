#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window to play. With no
# display it says so and plays headless instead (a bot racing three races from the
# saved progress). Arguments go to the game: ./play.sh --headless ... runs it headless.
# --web [PORT] [--lan] [--cert FILE --key FILE]: builds the web page and serves it with
# scripts/serve-web.py on 127.0.0.1 (default port 8080), or to the local network with --lan.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
if [ "${1:-}" = --web ]; then
  shift
  "$root/scripts/build-web.sh" --page
  serve=()
  for arg in "$@"; do
    if [[ $arg =~ ^[0-9]+$ ]]; then serve+=(--port "$arg"); else serve+=("$arg"); fi
  done
  exec python3 "$root/scripts/serve-web.py" "${serve[@]}" "$root/build-web"
fi
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): playing headless instead" >&2
  set -- --headless --autoplay perfect --races 3
fi
exec "$root/build/sprint-hurdles" "$@"
