#!/usr/bin/env bash
# wine-run.sh PROGRAM ARGS...: ctest's emulator for Win32 programs.
# One prefix per build folder (found from the program's path, or XARU_WINEPREFIX). The prefix is
# prepared under a lock taken with -o, so the wine daemons started inside do not inherit it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$(dirname "$1")" && pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
prefix=${XARU_WINEPREFIX:-$dir/wineprefix}
flock -o "$prefix.lock" "$here/wine-start.sh" "$prefix" </dev/null >/dev/null 2>&1
source "$here/wine-env.sh" "$prefix"
exec wine "$@"
