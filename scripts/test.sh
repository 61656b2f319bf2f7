#!/usr/bin/env bash
# test.sh: installs what is missing, builds both trees and runs every suite: the host unit tests,
# the Win32 unit tests under wine and the end-to-end scenarios, and checks the folders' layering.
# Prints each runner's summary.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" || exit 1
"$top/scripts/build.sh" || exit 1
source "$top/scripts/xvfb.sh"

status=0
"$top/scripts/check-layers.sh" || status=1

stop_wine() {
  for prefix in "$top"/build/win32/wineprefix "$top"/build/win32/e2e/*/prefix; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
  done
}
trap 'stop_wine; [ -n "${xvfb_pid:-}" ] && kill $xvfb_pid 2>/dev/null' EXIT

for tree in host win32; do
  log="$top/build/$tree/ctest.log"
  echo "== $tree tests (log: build/$tree/ctest.log)"
  if ! ctest --test-dir "$top/build/$tree" -j "$(nproc)" --output-on-failure --timeout 300 >"$log" 2>&1; then
    status=1
    grep -E '^\s+[0-9]+ - ' "$log" | head -n 40
  fi
  grep -E '^[0-9]+% tests passed|No tests were found' "$log"
done
exit $status
