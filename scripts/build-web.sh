#!/usr/bin/env bash
# build-web.sh [--page]: the browser build with Debian's emscripten. The page (index.html,
# the game's .js/.wasm/.data, manifest, icons, service worker) goes to build-web/; the
# emscripten build tree, with the unit tests as wasm for node, is build-wasm/.
# --page builds only the page.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$("$root/scripts/web-toolchain.sh")
. "$root/scripts/web-cache.sh"
# emcc's optimising link runs node tools that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSPRINT_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
    -DSPRINT_WEB_DIR="$root/build-web" -DSPRINT_NODE_MODULES="$web_cache/node/node_modules" >/dev/null
if [ "${1:-}" = --page ]; then
    cmake --build "$root/build-wasm" --target web-page
else
    cmake --build "$root/build-wasm"
fi
