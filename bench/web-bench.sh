#!/usr/bin/env bash
# web-bench.sh: the web page's figures, each beside the desktop build's from the same run
# (no thresholds are enforced here; the targets are in the printed lines):
#   size   the page's .wasm + .js + .data, gzipped
#   start  page load to the first rendered frame in headless Chromium, beside the
#          desktop window's launch to its first frame (and bench/window.sh's start)
#   frame  a racing frame's main-thread time in the browser, beside the desktop
#          window's frame and the renderer's BM_RacingFrameDraw
#   phone  first visit bytes and first frame on a fast link and on 1.6 Mbit/s, 150 ms,
#          CPU 4x; frame rate and touch to take-off at DPR 3; collect to durable save
#          (bench/web_phone_bench.js), beside an older page's when one is given
# Usage: bench/web-bench.sh [OLDER_PAGE_DIR]   (builds the page into build-web/, Release
#        into build-bench/; OLDER_PAGE_DIR: a copy of an earlier build-web/ to compare)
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
NODE_PATH="$web_cache/node/node_modules" CHROMIUM=/usr/bin/chromium \
    node "$root/bench/web_phone_bench.js" "$root/build-web" ${1:+"$1"}
