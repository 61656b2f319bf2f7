#!/usr/bin/env bash
# bench-rollback.sh: what the rollback journal costs, run by hand (not part of the tests). Both
# corpus shapes of bench-install.sh (scripts/make-corpus.sh, made when missing) become our
# installer with rollback on (the default) and with rollback = false, and an NSIS zlib installer
# of the same files. Each is timed, in interleaved rounds of one run (BENCH_ROUNDS, default 5),
# silently under wine in a fresh copy of one prefix: a fresh installation, and an upgrade (the
# same installer again over the installed corpus, so every file is replaced; the first
# installation is not timed). Prints per corpus the medians, rollback on against off (budgets:
# 1.03 fresh, 1.05 upgrade) and each against NSIS's. Everything goes to build/bench-rollback
# (BENCH_OUT), the summary also to its summary.txt, every run to its rounds.txt. BENCH_STUB: another
# stub to build the installers with; BENCH_SHAPES: some of the shapes only; BENCH_KINDS: fresh or
# upgrade only.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${BENCH_OUT:-$top/build/bench-rollback}
xarbuild=$top/build/host/xarbuild
stub=${BENCH_STUB:-$top/build/win32/xaru.exe}
rounds=${BENCH_ROUNDS:-5}
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-rollback: run scripts/build.sh first" >&2; exit 1; }
source "$top/scripts/bench-lib.sh"
# BENCH_SHAPES: a few of the shapes only (names separated by spaces).
read -r -a shapes <<<"${BENCH_SHAPES:-${bench_shapes[*]}}"
read -r -a kinds <<<"${BENCH_KINDS:-fresh upgrade}"
bench_make_corpora
bench_open

# build SHAPE: xaru-on-SHAPE.exe, xaru-off-SHAPE.exe and nsis-SHAPE.exe.
build() {
  local shape=$1 corpus
  corpus=$(bench_corpus_dir "$shape")
  bench_corpus_project "$shape" >"$out/corpus-$shape.toml"
  bench_corpus_project "$shape" 'rollback = false' >"$out/corpus-$shape-off.toml"
  "$xarbuild" "$out/corpus-$shape.toml" -o "$out/xaru-on-$shape.exe" --stub "$stub" >"$out/xarbuild-$shape.log"
  "$xarbuild" "$out/corpus-$shape-off.toml" -o "$out/xaru-off-$shape.exe" --stub "$stub" \
    >>"$out/xarbuild-$shape.log"
  nsis_script zlib "$out/nsis-$shape.exe" "$corpus" >"$out/nsis-$shape.nsi.new"
  run_makensis "nsis-$shape" "$corpus"
}
for shape in "${shapes[@]}"; do build "$shape"; done

# arguments NAME: the silent command line of installer NAME.
arguments() { if [[ "$1" == nsis-* ]]; then echo /S; else echo '/a /d:C:\corpus'; fi; }
# target NAME: the folder (under drive_c) that installer NAME installs into.
target() { if [[ "$1" == nsis-* ]]; then echo nsis-corpus; else echo corpus; fi; }

# run EXE: one silent run of EXE (copied to C:\) in the current prefix; sets elapsed (seconds).
run() {
  local name
  name=$(basename "$1" .exe)
  cp "$1" "$prefix/drive_c/"
  # shellcheck disable=SC2046  # the arguments are words
  bench_timed "$name" "C:\\$name.exe" $(arguments "$name")
}

# measure KIND EXE: a fresh prefix; with KIND upgrade EXE is installed once first (not timed).
measure() {
  local folder
  bench_fresh_prefix rollback
  [ "$1" != upgrade ] || run "$2"
  run "$2"
  folder=$prefix/drive_c/$(target "$(basename "$2")")
  installed=$(find "$folder" -type f 2>/dev/null | wc -l)
  leftovers=$(find "$folder" \( -name '*.xaru-*' -o -name '~xaru-staging*' \) 2>/dev/null | wc -l)
  bench_drop_prefix
}

# Each line: round, corpus, installer:kind, wall time, files installed, backups, temporaries or
# staging folders left.
results=$out/rounds.txt
echo "# round corpus installer:kind wall_s files leftovers" >"$results"
installers=(xaru-on xaru-off nsis)
for round in $(seq "$rounds"); do
  for shape in "${shapes[@]}"; do
    for kind in "${kinds[@]}"; do
      for installer in "${installers[@]}"; do
        measure "$kind" "$out/$installer-$shape.exe"
        echo "$round $shape $installer:$kind $elapsed $installed $leftovers" >>"$results"
      done
    done
  done
  echo "bench-rollback: round $round of $rounds done" >&2
done

for shape in "${shapes[@]}"; do
  say ""
  say "corpus $shape: $(grep -c '^\[\[files\]\]' "$out/corpus-$shape.toml") files, median of $rounds rounds"
  for kind in "${kinds[@]}"; do
    on=$(median "$shape" xaru-on:$kind 4) off=$(median "$shape" xaru-off:$kind 4) nsis=$(median "$shape" nsis:$kind 4)
    say "$(printf '%-8s rollback on %6.2f s, off %6.2f s: on/off %s; NSIS zlib %6.2f s: on/NSIS %s, off/NSIS %s' \
      "$kind" "$on" "$off" "$(ratio "$on" "$off" 3)" "$nsis" "$(ratio "$on" "$nsis" 3)" "$(ratio "$off" "$nsis" 3)")"
  done
  left=$(awk -v s="$shape" '$2 == s && $3 ~ /^xaru/ {n += $6} END {print n + 0}' "$results")
  say "backups, temporaries or staging folders left behind by our runs: $left"
done
