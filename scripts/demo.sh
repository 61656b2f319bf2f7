#!/usr/bin/env bash
# demo.sh: builds everything, then runs the installer stub under wine on a virtual display with a
# switch it does not know, so that its usage box appears. Prints what the box says, keeps a
# screenshot in build/demo/usage.png and closes the box.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"

demo=$top/build/demo
mkdir -p "$demo"
source "$top/scripts/xvfb.sh"
"$top/scripts/wine-start.sh" "$demo/prefix" </dev/null >/dev/null 2>&1
source "$top/scripts/wine-env.sh" "$demo/prefix"
trap 'wineserver -k 2>/dev/null; kill ${xvfb_pid:-} 2>/dev/null; true' EXIT

driver() { wine "$top/build/win32/uidriver.exe" "$@" </dev/null 2>>"$demo/driver.log"; }

echo "Starting: xaru.exe /?"
wine "$top/build/win32/xaru.exe" '/?' </dev/null >"$demo/xaru.log" 2>&1 &
stub=$!
driver wait --caption "FATAL ERROR" >/dev/null
import -window root "$demo/usage.png"
echo "The box \"FATAL ERROR\" says:"
driver text --caption "FATAL ERROR" --id 0xFFFF | tr -d '\r'
echo
driver click --caption "FATAL ERROR" --id 1
status=0
wait "$stub" || status=$?
echo "xaru.exe ended with exit code $status; screenshot: $demo/usage.png"
