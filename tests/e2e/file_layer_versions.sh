#!/usr/bin/env bash
# tests/e2e/file_layer_versions.sh: the Win32 tests of files, directories, processes and restart
# registrations, run again under each Windows version that wine can pretend to be, so the branches
# that depend on the system (wininit.ini on the 9x family, the delayed move on the NT family) run
# for real. The prefix is this scenario's own copy, so the version switches touch nothing else.
source "$(dirname "$0")/lib.sh"
e2e_setup

suites='DiskFile*:FileFinder*:FileUtils*:Directories*:Drives*:FileAttributes*:OwnPath*:TempFile*'
suites+=':SystemError*:RunProcess*:ShortPath*:ShellOpen*:RemoveFile*:RestartRegistrations*'
suites+=':RenameEntry*:MoveOrReplace*:RemoveTree*'

for version in win98 win2k winxp vista; do
  winecfg -v "$version" </dev/null >>"$e2e_dir/winecfg.log" 2>&1
  log=$e2e_dir/tests-$version.log
  wine "$XARU_BUILD/win32_tests.exe" --gtest_filter="$suites" </dev/null >"$log" 2>&1
  status=$?
  echo "$version: $(grep -E '^\[  (PASSED|FAILED) ' "$log" | tr '\n' ' ')"
  if [ "$status" -ne 0 ]; then
    e2e_fail "the tests under $version (log: $log)"
    grep -E '^\[  FAILED  \]' "$log"
  fi
done

e2e_finish
