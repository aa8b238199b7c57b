#!/usr/bin/env bash
# web-toolchain.sh: prints the folder that holds, built for WebAssembly, what the
# browser build links and Debian ships only for the host: SDL2 and SQLite from
# Debian's source packages, GoogleTest from /usr/src, and copies of the header-only
# libraries (never -I/usr/include in an emscripten build). Built once into a cache
# outside the checkout; later calls only print the folder.
set -euo pipefail
. "$(dirname "$0")/web-cache.sh"
cache=$web_cache
prefix=$cache/prefix
mkdir -p "$cache/src" "$prefix"
exec 9>"$cache/.lock"
flock 9
export NODE_PATH=/usr/share/nodejs

log() { echo "web-toolchain: $*" >&2; }

# apt-get source needs a deb-src twin of each deb entry.
ensure_deb_src() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return
    if [ "$(id -u)" -ne 0 ]; then
        log "no deb-src entry; run as root once to add it"
        exit 1
    fi
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >/etc/apt/sources.list.d/sprint-hurdles-src.sources
    apt-get update -qq
}

# Unpacks Debian's source package (its patches applied) under $cache/src; prints the tree.
debian_source() {
    local package=$1
    (cd "$cache/src" && apt-get source -qq "$package" >/dev/null 2>&1) || {
        log "apt-get source $package failed"
        exit 1
    }
    find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | sort | tail -1
}

build_sdl2() {
    [ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ] && return
    log "building SDL2 for wasm (once, a few minutes)"
    ensure_deb_src
    local tree
    tree=$(debian_source libsdl2 libsdl2-)
    emcmake cmake -S "$tree" -B "$cache/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$cache/sdl2-build" --target install >/dev/null
}

build_sqlite() {
    [ -f "$prefix/lib/libsqlite3.a" ] && return
    log "building SQLite for wasm (once)"
    ensure_deb_src
    local tree
    tree=$(debian_source sqlite3 sqlite3-)
    mkdir -p "$cache/sqlite-build"
    (cd "$cache/sqlite-build" && "$tree/configure" >/dev/null && make sqlite3.c >/dev/null)
    # One thread and no extension loading: the engine opens no other.
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c \
        "$cache/sqlite-build/sqlite3.c" -o "$cache/sqlite-build/sqlite3.o"
    mkdir -p "$prefix/lib" "$prefix/include"
    emar rcs "$prefix/lib/libsqlite3.a" "$cache/sqlite-build/sqlite3.o"
    cp "$cache/sqlite-build/sqlite3.h" "$prefix/include/"
}

build_gtest() {
    [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] && return
    log "building GoogleTest for wasm (once)"
    emcmake cmake -S /usr/src/googletest -B "$cache/gtest-build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions \
        -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$cache/gtest-build" --target install >/dev/null
}

# A build compiling against the copies while they are rewritten reads half-written
# headers, and fresh copies make every object stale: a copy is made in a scratch folder
# and swapped in whole, and only when Debian's headers differ from it.
copy_tree() {
    local source=$1 target=$2
    diff -rq "$source" "$target" >/dev/null 2>&1 && return
    local scratch
    scratch=$(mktemp -d "$(dirname "$target")/.copy.XXXXXX")
    cp -r "$source" "$scratch/tree"
    rm -rf "$target.old"
    [ -e "$target" ] && mv "$target" "$target.old"
    mv "$scratch/tree" "$target"
    rm -rf "$target.old" "$scratch"
}

copy_headers() {
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    local library
    for library in glm nlohmann stb; do
        copy_tree "/usr/include/$library" "$prefix/include/$library"
    done
    # Its config finds the headers relative to itself, so the copy points at the copy.
    copy_tree /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
}

build_sdl2
build_sqlite
build_gtest
copy_headers
echo "$prefix"
