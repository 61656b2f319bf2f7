#!/usr/bin/env bash
# wine-start.sh PREFIX: makes the prefix if needed and leaves its wineserver running, detached
# from the caller's output so that ctest does not wait for the daemon.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/wine-prefix.sh" "$1"
source "$here/wine-env.sh" "$1"
wineserver -p </dev/null >/dev/null 2>&1 || true
# The first program of a session starts wine's services; start them here, detached.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
