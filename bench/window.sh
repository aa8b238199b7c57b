#!/usr/bin/env bash
# The window's figures, offscreen, each beside its baseline from the same run:
#   start: launch to the first drawn frame of the ready screen, against a bare SDL2 +
#          GL ES window that clears and swaps once (bench/bare-window); median of N runs
#   size:  the Release binary plus assets/
# Usage: bench/window.sh [RUNS]   (builds Release into build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
"$root/scripts/build.sh" build-bench -DCMAKE_BUILD_TYPE=Release -DSPRINT_TESTS=OFF
export SDL_VIDEODRIVER=offscreen
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf 'until ready\nframes 1\n' >"$data/ready.txt"
game=("$root/build-bench/sprint-hurdles" --data-dir "$data/d" --script "$data/ready.txt")
bare=("$root/build-bench/bench/bare-window")

seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); awk "BEGIN {print $t1 - $t0}"; }
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

"${game[@]}" >/dev/null && "${bare[@]}"  # warm-up, and the first run's store
game_times=() bare_times=()
for _ in $(seq "$runs"); do
  game_times+=("$(seconds "${game[@]}")")
  bare_times+=("$(seconds "${bare[@]}")")
done
g=$(printf '%s\n' "${game_times[@]}" | median)
b=$(printf '%s\n' "${bare_times[@]}" | median)
printf 'start to the ready frame: %.3f s, bare window: %.3f s, ratio %.2f (median of %d)\n' \
  "$g" "$b" "$(awk "BEGIN {print $g / $b}")" "$runs"
bytes=$(( $(stat -c %s "$root/build-bench/sprint-hurdles") + $(du -sb "$root/assets" | cut -f1) ))
printf 'Release binary + assets/: %.2f MB\n' "$(awk "BEGIN {print $bytes / 1048576}")"
