#!/usr/bin/env bash
# bench-install.sh [--no-limit | --limit-only | --outside-only]: the silent-install benchmark, run
# by hand (not part of the tests).
#
# 1. The benchmark corpus (build/corpus, made by scripts/make-corpus.sh when missing) becomes our
#    installer and two NSIS installers of the same files (zlib, and LZMA solid); each is installed
#    silently under wine into a fresh copy of one prefix, in the same run. Prints the wall times and
#    their ratios to NSIS zlib's, the peak resident memory (VmHWM) of each installer process, the
#    stub's size against NSIS's empty installer, and the installers' sizes; then where the stub's
#    bytes go (scripts/stub-size.sh). Then our installer with its data in the image against the
#    same one with its data outside the image (read from the file), three runs each, alternating:
#    the medians and their ratio (--outside-only runs this step alone).
# 2. Unless --no-limit or --outside-only (--limit-only skips step 1): the largest incompressible payload that
#    installs in the 32-bit address space, found among a few sizes; the next size must end with the out-of-memory report (a
#    "FATAL ERROR" box beginning "Out Of Memory."), not a crash.
# Everything goes to build/bench-install; the summary also to build/bench-install/summary.txt.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/bench-install
corpus=$top/build/corpus
xarbuild=$top/build/host/xarbuild
stub=$top/build/win32/xaru.exe
driver=$top/build/win32/uidriver.exe
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-install: run scripts/build.sh first" >&2; exit 1; }
[ -f "$corpus/MANIFEST" ] || "$top/scripts/make-corpus.sh" "$corpus"
mkdir -p "$out"
summary=$out/summary.txt
[ "${1:-}" == --limit-only ] || : >"$summary"
say() { echo "$*" | tee -a "$summary"; }

unset DISPLAY
source "$top/scripts/xvfb.sh"
"$top/scripts/wine-prefix.sh" "$out/template" </dev/null >/dev/null 2>&1

mode=${1:-all}
if [ "$mode" != --limit-only ]; then
# ---- the installers ----
# Our project: every corpus file under its category folder, silent by /a.
project=$out/corpus.toml
{
  printf '[product]\nname = "Corpus"\ninstall_dir = "Corpus"\n\n'
  (cd "$corpus" && find . -mindepth 2 -type f | sort) | while read -r file; do
    file=${file#./}
    printf '[[files]]\nsource = "%s/%s"\nname = "%s"\n\n' "$corpus" "$file" "$file"
  done
} >"$project"
file_count=$(grep -c '^\[\[files\]\]' "$project")
# Names that differ only in case are one file on Windows.
distinct_count=$(cd "$corpus" && find . -mindepth 2 -type f | sort -f -u | wc -l)
corpus_bytes=$(cd "$corpus" && find . -mindepth 2 -type f -printf '%s\n' | awk '{s += $1} END {print s}')
build_start=$(date +%s.%N)
"$xarbuild" "$project" -o "$out/xaru-corpus.exe" --stub "$stub" >"$out/xarbuild.log"
build_end=$(date +%s.%N)
{ cat "$project"; printf '[data]\noutside_image = true\n'; } >"$out/corpus-outside.toml"
"$xarbuild" "$out/corpus-outside.toml" -o "$out/xaru-outside.exe" --stub "$stub" >>"$out/xarbuild.log"

nsis_script() {  # COMPRESSOR OUTPUT [FILES]
  cat <<NSI
Unicode false
Name "Corpus"
OutFile "$2"
SetCompressor $1
SilentInstall silent
RequestExecutionLevel user
InstallDir "C:\\nsis-corpus"
Section
  SetOutPath "\$INSTDIR"
NSI
  [ -n "${3:-}" ] && printf '  File /r "%s/*"\n' "$3"
  printf 'SectionEnd\n'
}
if [ "$mode" != --outside-only ]; then
nsis_script zlib "$out/nsis-zlib.exe" "$corpus" >"$out/nsis-zlib.nsi"
nsis_script "/SOLID lzma" "$out/nsis-lzma.exe" "$corpus" >"$out/nsis-lzma.nsi"
nsis_script zlib "$out/nsis-empty.exe" >"$out/nsis-empty.nsi"
for name in nsis-zlib nsis-lzma nsis-empty; do
  makensis -V1 "$out/$name.nsi" >"$out/$name.log" 2>&1 || { cat "$out/$name.log"; exit 1; }
done
fi

# ---- the installs ----
# run_install NAME EXE ARGS...: a fresh prefix, the installer copied to C:\, one timed silent run.
# Sets elapsed (seconds), peak_kb (the largest VmHWM seen) and installed (files in C:\<target>).
run_install() {
  local name=$1 exe=$2
  shift 2
  local prefix=$out/prefix-$name
  rm -rf "$prefix" "$prefix.home"
  cp -a "$out/template" "$prefix"
  "$top/scripts/wine-start.sh" "$prefix" </dev/null >/dev/null 2>&1
  source "$top/scripts/wine-env.sh" "$prefix"
  cp "$exe" "$prefix/drive_c/"
  local start end pid kb
  peak_kb=0
  start=$(date +%s.%N)
  wine "C:\\$(basename "$exe")" "$@" </dev/null >"$out/$name.run.log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$kb" ] && [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
    sleep 0.02
  done
  wait "$pid" || true
  end=$(date +%s.%N)
  elapsed=$(echo "$end - $start" | bc)
  wineserver -k 2>/dev/null || true
}

count_files() { find "$1" -type f 2>/dev/null | wc -l; }

if [ "$mode" != --outside-only ]; then
run_install xaru "$out/xaru-corpus.exe" /a '/d:C:\xaru-corpus'
xaru_time=$elapsed xaru_peak=$peak_kb
xaru_files=$(count_files "$out/prefix-xaru/drive_c/xaru-corpus")
run_install nsis-zlib "$out/nsis-zlib.exe" /S
zlib_time=$elapsed zlib_peak=$peak_kb
zlib_files=$(count_files "$out/prefix-nsis-zlib/drive_c/nsis-corpus")
run_install nsis-lzma "$out/nsis-lzma.exe" /S
lzma_time=$elapsed lzma_peak=$peak_kb
lzma_files=$(count_files "$out/prefix-nsis-lzma/drive_c/nsis-corpus")
rm -rf "$out"/prefix-*

size() { stat -c %s "$1"; }
payload_raw=$("$xarbuild" inspect "$out/xaru-corpus.exe" | sed -n 's/^payload section:.*raw size \([0-9]*\),.*/\1/p')
stub_size=$(( $(size "$out/xaru-corpus.exe") - payload_raw ))
say "corpus: $file_count files ($distinct_count distinct without case), $((corpus_bytes / 1048576)) MiB; our build took $(echo "$build_end - $build_start" | bc) s"
say ""
say "silent install under wine     wall time   ratio to NSIS zlib   peak memory (VmHWM)   files"
printf '%-28s %9.2f s   %18.2f   %16d KiB   %5d\n' "xaru /a" "$xaru_time" \
  "$(echo "$xaru_time / $zlib_time" | bc -l)" "$xaru_peak" "$xaru_files" | tee -a "$summary"
printf '%-28s %9.2f s   %18.2f   %16d KiB   %5d\n' "NSIS zlib /S" "$zlib_time" 1 "$zlib_peak" \
  "$zlib_files" | tee -a "$summary"
printf '%-28s %9.2f s   %18.2f   %16d KiB   %5d\n' "NSIS LZMA solid /S" "$lzma_time" \
  "$(echo "$lzma_time / $zlib_time" | bc -l)" "$lzma_peak" "$lzma_files" | tee -a "$summary"
say ""
say "stub: $stub_size bytes (the installer without its payload section); NSIS empty installer: $(size "$out/nsis-empty.exe") bytes; ratio $(echo "scale=2; $stub_size / $(size "$out/nsis-empty.exe")" | bc)"
say "installers: xaru $(size "$out/xaru-corpus.exe"), NSIS zlib $(size "$out/nsis-zlib.exe"), NSIS LZMA solid $(size "$out/nsis-lzma.exe") bytes"
[ "$xaru_files" -eq "$distinct_count" ] ||
  say "WARNING: xaru installed $xaru_files of $distinct_count files (distinct without case)"
say ""
"$top/scripts/stub-size.sh" 10 | tee -a "$summary"
fi

# ---- data in the image against data outside it ----
median() { sort -n | sed -n 2p; }
inside_times=() outside_times=() inside_peaks=() outside_peaks=()
for round in 1 2 3; do
  run_install inside "$out/xaru-corpus.exe" /a '/d:C:\xaru-corpus'
  inside_times+=("$elapsed") inside_peaks+=("$peak_kb")
  run_install outside "$out/xaru-outside.exe" /a '/d:C:\xaru-corpus'
  outside_times+=("$elapsed") outside_peaks+=("$peak_kb")
done
rm -rf "$out"/prefix-*
inside=$(printf '%s\n' "${inside_times[@]}" | median)
outside=$(printf '%s\n' "${outside_times[@]}" | median)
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
  local prefix=$out/prefix-big
  rm -rf "$prefix" "$prefix.home"
  cp -a "$out/template" "$prefix"
  "$top/scripts/wine-start.sh" "$prefix" </dev/null >/dev/null 2>&1
  source "$top/scripts/wine-env.sh" "$prefix"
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
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix.home" "$big"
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
