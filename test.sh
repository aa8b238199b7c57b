#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviourSanitizer
# and runs the whole test suite through CTest; then the browser build: the unit tests
# as wasm under node and the page in headless Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build-test -DCMAKE_BUILD_TYPE=Debug -DSPRINT_SANITIZE=ON -DSPRINT_BENCH=OFF
(cd "$root/build-test" && ctest --output-on-failure -j "$(nproc)")
"$root/scripts/build-web.sh"
cd "$root/build-wasm"
ctest --output-on-failure -j "$(nproc)"
