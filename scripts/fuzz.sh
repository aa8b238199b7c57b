#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with Debian's clang into
# build-fuzz/ and runs each for SECONDS (default 600), two at a time, each on one core.
# Corpora grow under build-fuzz/corpus/TARGET. A crash is copied to
# tests/fixtures/fuzz/TARGET/, where the test suite replays it: commit it with the fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && mapfile -t targets < <(sed -n 's/^ *X(\([A-Za-z]*\)).*/\1/p' "$root/fuzz/FuzzTargets.h")
if ! command -v clang++ >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
  echo "fuzz.sh needs Debian's clang and its fuzzer runtime: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPRINT_SANITIZE=ON -DSPRINT_FUZZ=ON -DSPRINT_TESTS=OFF -DSPRINT_BENCH=OFF -DSPRINT_WINDOW=OFF

run() {
  local target=$1 corpus="$root/build-fuzz/corpus/$1" crashes="$root/build-fuzz/crashes/$1"
  mkdir -p "$corpus" "$crashes"
  # Known faults are the best seeds; each reader also starts from the game's own files of its kind.
  [ -d "$root/tests/fixtures/fuzz/$target" ] && cp -n "$root/tests/fixtures/fuzz/$target"/* "$corpus"/ 2>/dev/null || true
  local extension="" maxlen=65536
  case "$target" in
    AssetLoader) extension=json ;;
    Png) extension=png ;;
    Ogg) extension=ogg ;;
    Wav) extension=wav ;;
    Font) extension=ttf maxlen=1048576 ;;  # a font is read whole: its seed must fit
  esac
  [ -n "$extension" ] && find "$root/assets" -name "*.$extension" -size -$((maxlen / 1024))k -exec cp -n {} "$corpus"/ \;
  # Random bytes seldom make a database: the store fuzzer starts from one the game wrote.
  if [ "$target" = PrefsFile ] && [ ! -e "$corpus/saved-store" ]; then
    local saved="$root/build-fuzz/saved-store"
    rm -rf "$saved"
    printf 'prefs set FirstGame int 1\nprefs set Gold int 218\nprefs set TomorrowRewardTime text 2025-01-02 12:00:00\n' |
      "$root/build-fuzz/sprint-hurdles" --headless --script - --data-dir "$saved" >/dev/null 2>&1 || true
    [ -e "$saved/prefs.sqlite3" ] && cp "$saved/prefs.sqlite3" "$corpus/saved-store"
  fi
  local status=0
  # The game reports faulty input on stderr by design: -close_fd_mask=2 keeps it out.
  "$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=$maxlen -timeout=20 -close_fd_mask=2 \
    -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$corpus" >"$root/build-fuzz/$target.log" 2>&1 || status=$?
  for crash in "$crashes"/*; do
    [ -e "$crash" ] || continue
    mkdir -p "$root/tests/fixtures/fuzz/$target"
    cp "$crash" "$root/tests/fixtures/fuzz/$target/"
  done
  echo "$target: exit $status, $(grep -c . "$root/build-fuzz/$target.log" || true) log lines, $(ls "$crashes" | wc -l) crash files"
}

# At most two fuzzers at once: the machine is shared.
pids=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -eq 2 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
wait
