#!/usr/bin/env bash
# bench-uninstall.sh: the silent-uninstall benchmark, run by hand (not part of the tests).
#
# Both corpus shapes of bench-install.sh ("many" and "system", scripts/bench-lib.sh) become our
# installer with the option uninstall and an NSIS installer (zlib) of the same files that writes
# an uninstaller whose section deletes each file and removes each folder by name, as NSIS users
# write one. In interleaved rounds (BENCH_ROUNDS, default 3) each product is installed silently
# into a fresh copy of one prefix and then uninstalled silently, timed: ours with the command of
# its QuietUninstallString (/a /u:"Corpus"), NSIS's with /S and _?= (the uninstaller runs in place
# and the shell waits for it, instead of handing over to a copy in the temporary folder). Prints
# per corpus the medians of the wall time, of the wineserver round trips (in total and per file)
# and of the peak memory, each with its ratio to NSIS's, and the product files left behind.
# Everything goes to build/bench-uninstall (BENCH_OUT); the summary also to its summary.txt, every
# single run to its rounds.txt. BENCH_STUB and BENCH_XARBUILD name another stub and builder.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${BENCH_OUT:-$top/build/bench-uninstall}
xarbuild=${BENCH_XARBUILD:-$top/build/host/xarbuild}
stub=${BENCH_STUB:-$top/build/win32/xaru.exe}
rounds=${BENCH_ROUNDS:-3}
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-uninstall: run scripts/build.sh first" >&2; exit 1; }
source "$top/scripts/bench-lib.sh"
bench_make_corpora
bench_open

declare -A file_count
for shape in "${bench_shapes[@]}"; do
  corpus=$(bench_corpus_dir "$shape")
  bench_corpus_project "$shape" \
    $'options = ["uninstall"]\n\n[uninstaller]\nname = "uninst.exe"' >"$out/corpus-$shape.toml"
  "$xarbuild" "$out/corpus-$shape.toml" -o "$out/xaru-$shape.exe" --stub "$stub" >"$out/xarbuild-$shape.log"
  nsis_script zlib "$out/nsis-$shape.exe" "$corpus" "$(nsis_uninstall_section "$shape")" \
    >"$out/nsis-$shape.nsi.new"
  run_makensis "nsis-$shape" "$corpus"
  file_count[$shape]=$(bench_corpus_files "$shape" | wc -l)
done

# run_uninstall NAME EXE TARGET INSTALL-ARGS -- UNINSTALLER UNINSTALL-ARGS...: a fresh prefix, the
# product installed silently into C:\TARGET, then one timed silent uninstallation (bench_timed's
# figures). Sets left: the files still in C:\TARGET, the uninstaller's own program not counted
# (ours is deleted by its batch after the process has ended, NSIS's not at all with _?=).
run_uninstall() {
  local name=$1 exe=$2 target=$3 install=()
  shift 3
  while [ "$1" != -- ]; do install+=("$1"); shift; done
  shift
  bench_fresh_prefix "$name"
  cp "$exe" "$prefix/drive_c/"
  wine "C:\\$(basename "$exe")" "${install[@]}" </dev/null >"$out/$name.install.log" 2>&1 || true
  bench_timed "$name" "$@"
  left=$(find "$prefix/drive_c/$target" -type f ! -name uninst.exe 2>/dev/null | wc -l)
  bench_drop_prefix
}

results=$out/rounds.txt
echo "# round corpus uninstaller wall_s round_trips - peak_kib files_left" >"$results"
for round in $(seq "$rounds"); do
  for shape in "${bench_shapes[@]}"; do
    run_uninstall xaru "$out/xaru-$shape.exe" xaru-corpus /a '/d:C:\xaru-corpus' -- \
      'C:\xaru-corpus\uninst.exe' /a /u:Corpus
    echo "$round $shape xaru $elapsed $switches - $peak_kb $left" >>"$results"
    run_uninstall nsis "$out/nsis-$shape.exe" nsis-corpus /S -- \
      'C:\nsis-corpus\uninst.exe' /S '_?=C:\nsis-corpus'
    echo "$round $shape nsis $elapsed $switches - $peak_kb $left" >>"$results"
  done
  echo "bench-uninstall: round $round of $rounds done" >&2
done

for shape in "${bench_shapes[@]}"; do
  files=${file_count[$shape]}
  say ""
  say "corpus $shape: $files files (distinct without case)"
  say "silent uninstall, median of $rounds  wall time (ratio)    round trips, per file (ratio)   peak memory (ratio)    files left"
  nw=$(median "$shape" nsis 4) ns=$(median "$shape" nsis 5) np=$(median "$shape" nsis 7)
  for program in xaru nsis; do
    w=$(median "$shape" $program 4) sw=$(median "$shape" $program 5)
    p=$(median "$shape" $program 7) n=$(median "$shape" $program 8)
    case $program in xaru) label="xaru /a /u:" ;; *) label="NSIS uninstaller /S" ;; esac
    printf '%-27s %7.2f s (%4.2f)   %7d, %5.2f (%4.2f)   %7d KiB (%5.2f)   %5d\n' \
      "$label" "$w" "$(ratio "$w" "$nw")" "$sw" "$(echo "$sw / $files" | bc -l)" "$(ratio "$sw" "$ns")" \
      "$p" "$(ratio "$p" "$np")" "$n" | tee -a "$summary"
    [ "${n%.*}" -eq 0 ] || say "WARNING: $label left $n files"
  done
done
