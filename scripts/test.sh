#!/usr/bin/env bash
# test.sh: installs what is missing, builds both trees and runs every suite: the host unit tests,
# the Win32 unit tests under wine and the end-to-end scenarios. Prints each runner's summary.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" || exit 1
"$top/scripts/build.sh" || exit 1
source "$top/scripts/xvfb.sh"
status=0
for tree in host win32; do
  echo "== $tree tests"
  ctest --test-dir "$top/build/$tree" -j "$(nproc)" --output-on-failure --timeout 300 \
        >"$top/build/$tree/ctest.log" 2>&1 || status=1
  grep -E '^[0-9]+% tests passed|^The following tests FAILED|^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Not Run|Subprocess aborted)\)|No tests were found' \
       "$top/build/$tree/ctest.log"
  [ $status -ne 0 ] && tail -n 60 "$top/build/$tree/ctest.log"
done
# Stop the persistent wine servers of the test prefixes.
for prefix in "$top"/build/win32/wineprefix "$top"/build/win32/e2e/*/prefix; do
  [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
done
exit $status
