#!/usr/bin/env bash
# bench-install.sh [--no-limit | --limit-only | --outside-only]: the silent-install benchmark, run
# by hand (not part of the tests).
#
# 1. Two corpus shapes (scripts/make-corpus.sh, made when missing): "many" (build/corpus, about
#    8,000 mostly small files) and "system" (build/corpus-system, about 4,000 larger files). Each
#    becomes our installer (run with /a, progress shown, and with /q, nothing shown) and three NSIS
#    installers of the same files (zlib, and LZMA solid, both silent; and zlib showing its progress
#    page, the peer of our /a; kept from an earlier run of the same script and corpus); each is
#    installed without questions under wine into a fresh copy of one prefix,
#    in interleaved rounds (BENCH_ROUNDS, default 3) of one run. Then each installer runs once more
#    under the wine server's trace, and once more an installer of the corpus's first file alone:
#    the difference of their server requests (those of the installer's own process; wine's
#    services' requests, which come and go from run to run, are shown on a line of their own
#    with the rest) over the files between them is the round trips that a file costs (steady from run to run, unlike the voluntary context switches of the installer
#    process, which count the waits of its own threads and the disk too, and vary with the load).
#    Prints per corpus and installer the medians of the wall time, the server requests per file,
#    the medians of the context switches per file, of the time to the first file (its birth time
#    after the start) and of the peak resident memory, each with its ratio to NSIS zlib's;
#    then the stub's size against NSIS's empty installer, the installers' sizes, and where the
#    stub's bytes go (scripts/stub-size.sh). Then our installer of the "many" corpus with its data
#    in the image against the same one with its data outside the image (read from the file),
#    three runs each, alternating: the medians and their ratio (--outside-only runs this alone).
# 2. Unless --no-limit or --outside-only (--limit-only skips step 1): the largest incompressible
#    payload that
#    installs in the 32-bit address space, found among a few sizes; the next size must end with the out-of-memory report (a
#    "FATAL ERROR" box beginning "Out Of Memory."), not a crash.
# Everything goes to build/bench-install (BENCH_OUT); the summary also to its summary.txt, every
# single install to its rounds.txt, the traced runs' requests to requests.txt. BENCH_STUB and BENCH_XARBUILD name another stub and builder.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${BENCH_OUT:-$top/build/bench-install}
xarbuild=${BENCH_XARBUILD:-$top/build/host/xarbuild}
stub=${BENCH_STUB:-$top/build/win32/xaru.exe}
driver=$top/build/win32/uidriver.exe
rounds=${BENCH_ROUNDS:-3}
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-install: run scripts/build.sh first" >&2; exit 1; }
source "$top/scripts/bench-lib.sh"
shapes=("${bench_shapes[@]}")
bench_make_corpora
if [ "${1:-}" == --limit-only ]; then bench_open keep; else bench_open; fi

mode=${1:-all}
if [ "$mode" != --limit-only ]; then
# ---- the installers ----
nsis_script zlib "$out/nsis-empty.exe" >"$out/nsis-empty.nsi.new"
run_makensis nsis-empty

# build_corpus SHAPE: our installer of the corpus (every file under its category folder, silent by
# /a) and the two NSIS installers; notes the counts for the summary.
declare -A file_count distinct_count corpus_bytes build_time
build_corpus() {
  local shape=$1 corpus
  corpus=$(bench_corpus_dir "$shape")
  local project=$out/corpus-$shape.toml
  bench_corpus_project "$shape" >"$project"
  file_count[$shape]=$(grep -c '^\[\[files\]\]' "$project")
  # Names that differ only in case are one file on Windows.
  distinct_count[$shape]=$(cd "$corpus" && find . -mindepth 2 -type f | sort -f -u | wc -l)
  corpus_bytes[$shape]=$(cd "$corpus" && find . -mindepth 2 -type f -printf '%s\n' | awk '{s += $1} END {print s}')
  local build_start build_end
  build_start=$(date +%s.%N)
  "$xarbuild" "$project" -o "$out/xaru-$shape.exe" --stub "$stub" >"$out/xarbuild-$shape.log"
  build_end=$(date +%s.%N)
  build_time[$shape]=$(echo "$build_end - $build_start" | bc)
  # Both placements named, whichever is the builder's default.
  [ "$shape" != many ] || {
    local placement
    for placement in inside outside; do
      { cat "$project"; printf '[data]\noutside_image = %s\n' "$([ $placement == outside ] && echo true || echo false)"; } \
        >"$out/corpus-$placement.toml"
      "$xarbuild" "$out/corpus-$placement.toml" -o "$out/xaru-$placement.exe" --stub "$stub" >>"$out/xarbuild-$shape.log"
    done
  }
  [ "$mode" != --outside-only ] || return 0
  nsis_script zlib "$out/nsis-zlib-$shape.exe" "$corpus" >"$out/nsis-zlib-$shape.nsi.new"
  nsis_script "/SOLID lzma" "$out/nsis-lzma-$shape.exe" "$corpus" >"$out/nsis-lzma-$shape.nsi.new"
  nsis_shown=1 nsis_script zlib "$out/nsis-shown-$shape.exe" "$corpus" >"$out/nsis-shown-$shape.nsi.new"
  run_makensis "nsis-zlib-$shape" "$corpus"
  run_makensis "nsis-lzma-$shape" "$corpus"
  run_makensis "nsis-shown-$shape" "$corpus"
  # The installers of the first file alone, in its category folder, for the requests per file.
  local first one=$out/one-$shape
  first=$(bench_corpus_files "$shape" | head -n 1)
  rm -rf "$one"
  mkdir -p "$one/$(dirname "$first")"
  cp "$corpus/$first" "$one/$first"
  printf '[product]\nname = "Corpus"\ninstall_dir = "Corpus"\n\n[[files]]\nsource = "%s/%s"\nname = "%s"\n' \
    "$one" "$first" "$first" >"$out/one-$shape.toml"
  "$xarbuild" "$out/one-$shape.toml" -o "$out/xaru-$shape-1.exe" --stub "$stub" >>"$out/xarbuild-$shape.log"
  nsis_script zlib "$out/nsis-zlib-$shape-1.exe" "$one" >"$out/nsis-zlib-$shape-1.nsi.new"
  nsis_script "/SOLID lzma" "$out/nsis-lzma-$shape-1.exe" "$one" >"$out/nsis-lzma-$shape-1.nsi.new"
  nsis_shown=1 nsis_script zlib "$out/nsis-shown-$shape-1.exe" "$one" >"$out/nsis-shown-$shape-1.nsi.new"
  run_makensis "nsis-zlib-$shape-1"
  run_makensis "nsis-lzma-$shape-1"
  run_makensis "nsis-shown-$shape-1"
}
for shape in "${shapes[@]}"; do build_corpus "$shape"; done

# ---- the installs ----
# run_install NAME EXE TARGET ARGS...: a fresh prefix, the installer copied to C:\, one timed
# silent run into C:\TARGET (bench_timed's figures). Also sets first_ms (the first file's birth
# after the start, -1 when none) and installed (the files in C:\TARGET).
run_install() {
  local name=$1 exe=$2 target=$3
  shift 3
  bench_fresh_prefix "$name"
  cp "$exe" "$prefix/drive_c/"
  local first
  bench_timed "$name" "C:\\$(basename "$exe")" "$@"
  local dir=$prefix/drive_c/$target
  # A quiet run always writes its log there: not a product file.
  installed=$(find "$dir" -type f ! -name Install.LOG 2>/dev/null | wc -l)
  first=$(find "$dir" -type f -exec stat -c '%.9W' {} + 2>/dev/null | sort -n | head -n 1)
  if [ -n "$first" ]; then first_ms=$(echo "($first - $start) * 1000 / 1" | bc); else first_ms=-1; fi
  bench_drop_prefix
}

if [ "$mode" != --outside-only ]; then
results=$out/rounds.txt
echo "# round corpus installer wall_s round_trips first_file_ms peak_kib files" >"$results"
for round in $(seq "$rounds"); do
  for shape in "${shapes[@]}"; do
    run_install xaru "$out/xaru-$shape.exe" xaru-corpus /a '/d:C:\xaru-corpus'
    echo "$round $shape xaru $elapsed $switches $first_ms $peak_kb $installed" >>"$results"
    run_install xaru-quiet "$out/xaru-$shape.exe" xaru-corpus /q '/d:C:\xaru-corpus'
    echo "$round $shape xaru-quiet $elapsed $switches $first_ms $peak_kb $installed" >>"$results"
    run_install nsis-zlib "$out/nsis-zlib-$shape.exe" nsis-corpus /S
    echo "$round $shape nsis-zlib $elapsed $switches $first_ms $peak_kb $installed" >>"$results"
    run_install nsis-lzma "$out/nsis-lzma-$shape.exe" nsis-corpus /S
    echo "$round $shape nsis-lzma $elapsed $switches $first_ms $peak_kb $installed" >>"$results"
    run_install nsis-shown "$out/nsis-shown-$shape.exe" nsis-corpus
    echo "$round $shape nsis-shown $elapsed $switches $first_ms $peak_kb $installed" >>"$results"
  done
  echo "bench-install: round $round of $rounds done" >&2
done

# ---- the server requests per file ----
# traced_per_file SHAPE INSTALLER EXE ONE ARGS...: the requests of EXE (the corpus) less those of
# ONE (its first file alone), over the files between them; noted in $out/requests.txt.
# The installer's own process counts; every process's requests (wine's services too) are noted beside.
traced_per_file() {
  local shape=$1 installer=$2 exe=$3 one=$4 corpus corpus_all
  shift 4
  bench_traced "$installer-$shape" "$exe" "$@"
  corpus=$requests corpus_all=$all_requests
  bench_traced "$installer-$shape-1" "$one" "$@"
  local files=$((${distinct_count[$shape]} - 1))
  echo "$shape $installer $corpus $requests $(echo "scale=3; ($corpus - $requests) / $files" | bc)" \
    "$corpus_all $all_requests $(echo "scale=3; ($corpus_all - $all_requests) / $files" | bc)" >>"$out/requests.txt"
}
echo "# corpus installer requests requests_of_one_file per_file, the same of every process" >"$out/requests.txt"
for shape in "${shapes[@]}"; do
  traced_per_file "$shape" xaru "$out/xaru-$shape.exe" "$out/xaru-$shape-1.exe" /a '/d:C:\xaru-corpus'
  traced_per_file "$shape" xaru-quiet "$out/xaru-$shape.exe" "$out/xaru-$shape-1.exe" /q '/d:C:\xaru-corpus'
  traced_per_file "$shape" nsis-zlib "$out/nsis-zlib-$shape.exe" "$out/nsis-zlib-$shape-1.exe" /S
  traced_per_file "$shape" nsis-lzma "$out/nsis-lzma-$shape.exe" "$out/nsis-lzma-$shape-1.exe" /S
  traced_per_file "$shape" nsis-shown "$out/nsis-shown-$shape.exe" "$out/nsis-shown-$shape-1.exe"
done
echo "bench-install: traced runs done" >&2
# per_file SHAPE INSTALLER [COLUMN]: its server requests per file (column 8: of every process).
per_file() { awk -v s="$1" -v i="$2" -v c="${3:-5}" '$1 == s && $2 == i {print $c}' "$out/requests.txt"; }

size() { stat -c %s "$1"; }
for shape in "${shapes[@]}"; do
  files=${distinct_count[$shape]}
  say ""
  say "corpus $shape: ${file_count[$shape]} files (${distinct_count[$shape]} distinct without case), $((corpus_bytes[$shape] / 1048576)) MiB; our build took ${build_time[$shape]} s"
  say "installers: xaru $(size "$out/xaru-$shape.exe"), NSIS zlib $(size "$out/nsis-zlib-$shape.exe"), NSIS LZMA solid $(size "$out/nsis-lzma-$shape.exe") bytes"
  say "silent install, median of $rounds  wall time (ratio)   server requests per file (ratio)   context switches per file   first file (ratio)   peak memory (ratio)    files"
  zw=$(median "$shape" nsis-zlib 4) zr=$(per_file "$shape" nsis-zlib) zf=$(median "$shape" nsis-zlib 6) zp=$(median "$shape" nsis-zlib 7)
  for installer in xaru xaru-quiet nsis-zlib nsis-lzma nsis-shown; do
    w=$(median "$shape" $installer 4) sw=$(median "$shape" $installer 5) f=$(median "$shape" $installer 6)
    p=$(median "$shape" $installer 7) n=$(median "$shape" $installer 8) r=$(per_file "$shape" $installer)
    case $installer in xaru) label="xaru /a" ;; xaru-quiet) label="xaru /q" ;; nsis-zlib) label="NSIS zlib /S" ;; nsis-lzma) label="NSIS LZMA solid /S" ;; *) label="NSIS zlib shown" ;; esac
    printf '%-27s %7.2f s (%4.2f)   %13.3f (%5.3f)            %6.2f          %6d ms (%4.2f)   %7d KiB (%5.2f)   %5d\n' \
      "$label" "$w" "$(ratio "$w" "$zw")" "$r" "$(ratio "$r" "$zr" 3)" "$(echo "$sw / $files" | bc -l)" \
      "$f" "$(ratio "$f" "$zf")" "$p" "$(ratio "$p" "$zp")" "$n" | tee -a "$summary"
    [[ "$installer" != xaru* ]] || [ "${n%.*}" -eq "$files" ] ||
      say "WARNING: $label installed $n of $files files (distinct without case)"
  done
  say "server requests per file of every process (wine's services too): xaru /a $(per_file "$shape" xaru 8), /q $(per_file "$shape" xaru-quiet 8), NSIS zlib $(per_file "$shape" nsis-zlib 8), LZMA solid $(per_file "$shape" nsis-lzma 8)"
  # The goals, each of our runs against the NSIS run it must not lose to: the wall time against
  # NSIS zlib's /S; the round trips (the server requests per file) of /q, which shows nothing,
  # against NSIS zlib's /S, which shows nothing either, and those of /a, which shows its progress,
  # against NSIS zlib showing its own; the first file against the earlier of the two silent NSIS
  # installers'; the peak memory against the bound of 128 MiB.
  lf=$(median "$shape" nsis-lzma 6)
  first_limit=$(echo "if ($zf < $lf) $zf else $lf" | bc)
  for installer in xaru xaru-quiet; do
    w=$(median "$shape" $installer 4) r=$(per_file "$shape" $installer) f=$(median "$shape" $installer 6)
    p=$(median "$shape" $installer 7) switch=/a peer=nsis-shown peer_label="NSIS shown"
    [ $installer == xaru ] || switch=/q peer=nsis-zlib peer_label="NSIS /S"
    pr=$(per_file "$shape" $peer)
    say "goals, $shape, xaru $switch: wall time $(verdict "$w" "$zw"), round trips $(verdict "$r" "$pr") ($r per file, $peer_label $pr), first file $(verdict "$f" "$first_limit") (${f} ms, NSIS ${first_limit} ms), peak memory $(verdict "$p" 131072)"
  done
done
say ""
# The bytes before the payload section: the data may also lie behind the image, so the installer's
# size less the section's is not the stub's.
payload_at=$("$xarbuild" inspect "$out/xaru-many.exe" | sed -n 's/^payload section:.*raw data at \(0x[0-9A-Fa-f]*\),.*/\1/p')
stub_size=$(( payload_at ))
say "stub: $stub_size bytes (the installer's image before its payload section); NSIS empty installer: $(size "$out/nsis-empty.exe") bytes; ratio $(echo "scale=2; $stub_size / $(size "$out/nsis-empty.exe")" | bc)"
say ""
"$top/scripts/stub-size.sh" 10 | tee -a "$summary"
fi

# ---- data in the image against data outside it ----
middle_of_three() { sort -n | sed -n 2p; }
inside_times=() outside_times=() inside_peaks=() outside_peaks=()
for round in 1 2 3; do
  run_install inside "$out/xaru-inside.exe" xaru-corpus /a '/d:C:\xaru-corpus'
  inside_times+=("$elapsed") inside_peaks+=("$peak_kb")
  run_install outside "$out/xaru-outside.exe" xaru-corpus /a '/d:C:\xaru-corpus'
  outside_times+=("$elapsed") outside_peaks+=("$peak_kb")
done
inside=$(printf '%s\n' "${inside_times[@]}" | middle_of_three)
outside=$(printf '%s\n' "${outside_times[@]}" | middle_of_three)
say ""
say "data in the image:      runs ${inside_times[*]} s, median $inside s, peak ${inside_peaks[*]} KiB"
say "data outside the image: runs ${outside_times[*]} s, median $outside s, peak ${outside_peaks[*]} KiB"
say "outside / in the image: $(echo "scale=3; $outside / $inside" | bc)"

fi
[ "$mode" == --no-limit ] || [ "$mode" == --outside-only ] && exit 0

# ---- the largest payload in the 32-bit address space ----
# Random (incompressible) files of 64 MiB; the packed stream is unpacked into one buffer beside
# the mapped image, so about twice the payload must fit into the process's 2 GiB.
# piece N: the path of the Nth 64 MiB file of random bytes (each different, so the packer finds
# no repeats), made on first use.
piece() {
  local file=$out/random/part$1.bin
  [ -f "$file" ] || { mkdir -p "$out/random"; head -c $((64 * 1048576)) /dev/urandom >"$file"; }
  printf '%s' "$file"
}
# try_payload MIB: builds and installs MIB MiB of random data; sets outcome to installed,
# out-of-memory or crashed.
try_payload() {
  local mib=$1 pieces=$(( $1 / 64 ))
  local big=$out/big-$mib
  rm -rf "$big"
  mkdir -p "$big"
  {
    printf '[product]\nname = "Big"\ninstall_dir = "Big"\n\n[data]\nlevel = 1\n\n'
    for i in $(seq "$pieces"); do
      printf '[[files]]\nsource = "%s"\nname = "part%03d.bin"\n\n' "$(piece "$i")" "$i"
    done
  } >"$big/big.toml"
  if ! "$xarbuild" "$big/big.toml" -o "$big/big.exe" --stub "$stub" >"$big/xarbuild.log" 2>&1; then
    outcome="not built ($(tail -n 1 "$big/xarbuild.log"))"
    rm -rf "$big"
    return
  fi
  bench_fresh_prefix big
  mv "$big/big.exe" "$prefix/drive_c/big.exe"
  wine 'C:\big.exe' /a '/d:C:\big' </dev/null >"$big/run.log" 2>&1 &
  local pid=$! text=
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    text=$(wine "$driver" text --caption "FATAL ERROR" --id 0xFFFF --timeout 0.2 </dev/null 2>/dev/null || true)
    [ -n "$text" ] && break
  done
  if [[ "$text" == "Out Of Memory."* ]]; then
    outcome=out-of-memory
    import -window root "$out/out-of-memory-$mib.png" 2>/dev/null || true
    wine "$driver" click --caption "FATAL ERROR" --id 1 </dev/null >/dev/null 2>&1 || true
  fi
  wait "$pid" 2>/dev/null || true
  local placed
  placed=$(find "$prefix/drive_c/big" -name 'part*.bin' -size $((64 * 1024))k 2>/dev/null | wc -l)
  if [ -z "$text" ]; then
    if [ "$placed" -eq "$pieces" ]; then outcome=installed; else outcome="crashed ($placed of $pieces files)"; fi
  fi
  bench_drop_prefix
  rm -rf "$big"
}

say ""
say "largest incompressible payload (64 MiB steps):"
largest=0
for mib in 512 576 640 704 768 832 896 1024; do
  try_payload "$mib"
  say "  $mib MiB: $outcome"
  if [ "$outcome" == installed ]; then largest=$mib; else break; fi
done
say "largest that installed: $largest MiB"
