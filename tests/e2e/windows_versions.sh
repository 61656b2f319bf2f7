#!/usr/bin/env bash
# tests/e2e/windows_versions.sh: the branches that depend on the Windows version, under each version
# wine can pretend to be: the version bit and name, the system family (the fonts key, the system
# folder), the folder queries with the "Program Files" folders, the registry, 32-on-64 detection
# and the batches. Runs the Win32 unit tests of those modules in this scenario's own prefix, once
# per version, with the expectations for that version.
source "$(dirname "$0")/lib.sh"
e2e_setup

tests=$XARU_BUILD/win32_tests.exe
filter='OsQueries*:SystemFolders*:FontRegistry*:RegistryKey*:RunBatch*'
for version in win95 win98 winme nt40 win2k winxp win2003 vista; do
  winecfg -v "$version" </dev/null >>"$e2e_dir/winecfg.log" 2>&1 || e2e_fail "winecfg -v $version"
  log=$e2e_dir/$version.log
  XARU_EXPECT_WINDOWS=$version XARU_EXPECT_WOW64=0 \
    wine "$tests" --gtest_filter="$filter" </dev/null >"$log" 2>&1
  status=$?
  echo "$version: $(grep -E "^$version: " "$log" | cut -d' ' -f2-) / $(grep -E '^Program Files: ' "$log")"
  if [ "$status" -ne 0 ] || ! grep -q '^\[  PASSED  \]' "$log"; then
    e2e_fail "the tests under $version (see $log)"
    grep -E '^\[  FAILED  \]|Failure' "$log" | head -n 20
  fi
  grep -q 'VersionWinePretends' "$log" && ! grep -q 'SKIPPED .*VersionWinePretends' "$log" ||
    e2e_fail "the version test did not run under $version"
done

e2e_finish
