#!/usr/bin/env bash
# build.sh: configures and builds both trees, build/host (native) and build/win32 (mingw-w64 i686).
# The compiler's output goes to build/<tree>/build.log; on a failure its end is shown.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

build_tree() {
  local tree=$1
  shift
  mkdir -p "$top/build/$tree"
  local log="$top/build/$tree/build.log"
  if ! { cmake -S "$top" -B "$top/build/$tree" -G Ninja "$@" && cmake --build "$top/build/$tree" -j "$jobs"; } \
       >"$log" 2>&1; then
    echo "build of $tree failed (log: build/$tree/build.log):"
    grep -E 'error|FAILED' "$log" | head -n 20
    tail -n 20 "$log"
    return 1
  fi
  echo "built $tree"
}

build_tree host
build_tree win32 -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" -DXARBUILD="$top/build/host/xarbuild"
