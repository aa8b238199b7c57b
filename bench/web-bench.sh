#!/usr/bin/env bash
# web-bench.sh: the web page's figures, each beside the desktop build's from the same run
# (no thresholds are enforced here; the targets are in the printed lines):
#   size   the page's .wasm + .js + .data, gzipped
#   start  page load to the first rendered frame in headless Chromium, beside the
#          desktop window's launch to its first frame (and bench/window.sh's start)
#   frame  a racing frame's main-thread time in the browser, beside the desktop
#          window's frame and the renderer's BM_RacingFrameDraw
# Usage: bench/web-bench.sh   (builds the page into build-web/, Release into build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build-web.sh" --page >/dev/null
"$root/bench/window.sh" 5
SDL_VIDEODRIVER=offscreen "$root/build-bench/bench/sprint_bench" \
    --benchmark_filter='^BM_RacingFrameDraw/' 2>/dev/null | grep BM_
. "$root/scripts/web-cache.sh"
NODE_PATH="$web_cache/node/node_modules" CHROMIUM=/usr/bin/chromium \
    node "$root/bench/web_bench.js" "$root/build-web" "$root/build-bench/sprint-hurdles"
