#!/usr/bin/env bash
# bench-all.sh: every performance figure in one run, by hand (not part of the tests), one benchmark
# after the other so that none disturbs another: the silent installs (bench-install.sh, without its
# payload-limit search), rollback on and off (bench-rollback.sh), the uninstallation
# (bench-uninstall.sh), peak memory against payload size (bench-memory.sh), unpacking and packing
# on the host (bench_unpack_bench on both corpus shapes) and unpacking as the stub runs it under
# wine (bench/unpack-stub-speed.sh). Each benchmark's own output goes to build/bench-all/NAME.log;
# the summaries, the goal lines first, to build/bench-all/summary.txt. Run it on a quiet machine.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/bench-all
[ -x "$top/build/host/bench_unpack_bench" ] && [ -f "$top/build/win32/xaru.exe" ] ||
  { echo "bench-all: run scripts/build.sh first" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
summary=$out/summary.txt

# run NAME COMMAND...: the benchmark's output into NAME.log, its wall time onto the screen.
run() {
  local name=$1 start
  shift
  start=$(date +%s)
  echo "bench-all: $name ..."
  "$@" >"$out/$name.log" 2>&1 || { echo "bench-all: $name failed (see $out/$name.log)" >&2; exit 1; }
  echo "bench-all: $name done in $(($(date +%s) - start)) s"
}

run install "$top/scripts/bench-install.sh" --no-limit
run rollback "$top/scripts/bench-rollback.sh"
run uninstall "$top/scripts/bench-uninstall.sh"
run memory "$top/scripts/bench-memory.sh"
run unpack-host "$top/build/host/bench_unpack_bench" "$top/build/corpus" "$top/build/corpus-system"
run unpack-stub "$top/bench/unpack-stub-speed.sh"

{
  echo "== when: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$top" rev-parse --short HEAD)"
  echo "== install (build/bench-all/install.log)"
  cat "$top/build/bench-install/summary.txt"
  echo "== rollback"
  cat "$top/build/bench-rollback/summary.txt"
  echo "== uninstall"
  cat "$top/build/bench-uninstall/summary.txt"
  echo "== memory"
  cat "$top/build/bench-memory/summary.txt"
  echo "== unpacking and packing on the host"
  grep -E '^corpus |^packed size ratio|^packing speed|^unpack' "$out/unpack-host.log"
  echo "== unpacking as the stub runs it (i686 under wine)"
  cat "$out/unpack-stub.log"
} >"$summary"
cat "$summary"
