#!/usr/bin/env bash
# build.sh: configures and builds both trees, build/host (native) and build/win32 (mingw-w64 i686).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
cmake -S "$top" -B "$top/build/host" -G Ninja >/dev/null
cmake --build "$top/build/host" -j "$jobs"
cmake -S "$top" -B "$top/build/win32" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
      -DXARBUILD="$top/build/host/xarbuild" >/dev/null
cmake --build "$top/build/win32" -j "$jobs"
