#!/usr/bin/env bash
# web-bench.sh: builds the web page and the desktop game (Release) and prints the web
# build's size, start and racing-frame figures beside the desktop's, from one run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build-web.sh" --page >/dev/null
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF >/dev/null
. "$root/scripts/web-cache.sh"
NODE_PATH="$web_cache/node/node_modules" CHROMIUM=/usr/bin/chromium \
    node "$root/bench/web_bench.js" "$root/build-web" "$root/build/sprint-hurdles"
