#!/usr/bin/env bash
# bench-memory.sh [MIB...]: peak memory against payload size, run by hand (not part of the tests).
# For each payload size (default 64 256 1008 MiB; 1008 is near the largest stream a packed block
# may declare) a product of 16 MiB files is made, mostly holes with 3 MiB of noise in every fourth
# file (so part of it does not pack), and installed silently under wine in a fresh prefix by our
# installer (/a) and by an NSIS zlib installer of the same files (/S), alternately, in the same run.
# Prints per size the installers' sizes, wall times and peak resident memory (maximum resident set
# of the installer's process), with the ratio to NSIS. BENCH_SHAPE chooses the product: "files"
# (the default above), "large" (one file of the whole payload, noise at its start and middle) or
# "stored" (the default's files, stored unpacked: [data] packing = false). BENCH_STUB and
# BENCH_XARBUILD name another stub and builder (an older stub shows the memory before the ring);
# everything goes to build/bench-memory (BENCH_OUT), the summary also to its summary.txt.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${BENCH_OUT:-$top/build/bench-memory}
xarbuild=${BENCH_XARBUILD:-$top/build/host/xarbuild}
stub=${BENCH_STUB:-$top/build/win32/xaru.exe}
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-memory: run scripts/build.sh first" >&2; exit 1; }
shape=${BENCH_SHAPE:-files}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(64 256 1008)
source "$top/scripts/bench-lib.sh"
bench_open

# make_product MIB: the product folder $out/product-MIB with MIB / 16 files.
make_product() {
  local dir=$out/product-$1 i file
  rm -rf "$dir"
  mkdir -p "$dir/data"
  if [ "$shape" == large ]; then
    file=$dir/data/f1.bin
    truncate -s $(($1 * 1048576)) "$file"
    head -c $((3 * 1048576)) /dev/urandom | dd of="$file" conv=notrunc status=none
    head -c $((3 * 1048576)) /dev/urandom | dd of="$file" bs=1M seek=$(($1 / 2)) conv=notrunc status=none
    return 0
  fi
  for i in $(seq -w 1 $(( $1 / 16 ))); do
    file=$dir/data/f$i.bin
    truncate -s $((16 * 1048576)) "$file"
    [ $((10#$i % 4)) = 1 ] && head -c $((3 * 1048576)) /dev/urandom | dd of="$file" conv=notrunc status=none
  done
  return 0
}

# build_installers MIB: $out/xaru-MIB.exe and $out/nsis-MIB.exe of the product.
build_installers() {
  local dir=$out/product-$1
  {
    printf '[product]\nname = "Payload"\ninstall_dir = "Payload"\noptions = ["automatic", "no-completion-message"]\n\n'
    [ "$shape" != stored ] || printf '[data]\npacking = false\n\n'
    for file in "$dir"/data/*.bin; do
      printf '[[files]]\nsource = "%s"\nname = "data/%s"\n\n' "$file" "$(basename "$file")"
    done
  } >"$dir/payload.toml"
  "$xarbuild" "$dir/payload.toml" -o "$out/xaru-$1.exe" --stub "$stub" >"$out/xarbuild-$1.log"
  cat >"$dir/payload.nsi" <<NSI
Unicode false
Name "Payload"
OutFile "$out/nsis-$1.exe"
SetCompressor zlib
SilentInstall silent
RequestExecutionLevel user
InstallDir "C:\\payload"
Section
  SetOutPath "\$INSTDIR"
  File /r "$dir/data/*"
SectionEnd
NSI
  makensis -V1 "$dir/payload.nsi" >"$out/makensis-$1.log" 2>&1 || { cat "$out/makensis-$1.log"; exit 1; }
}

# run_install EXE ARGS...: a fresh prefix, one timed silent run; sets elapsed and peak_kib, and
# ended to "no" when the installer was still running after 300 s (a box waiting for an answer,
# such as an older stub's out-of-memory report).
run_install() {
  local exe=$1
  shift
  bench_fresh_prefix memory
  cp "$exe" "$prefix/drive_c/"
  local start end
  start=$(date +%s.%N)
  local status=0
  /usr/bin/time -f '%M' -o "$out/run.time" \
    timeout 300 wine "C:\\$(basename "$exe")" "$@" </dev/null >"$out/run.log" 2>&1 || status=$?
  ended=yes
  [ "$status" != 124 ] || ended=no
  end=$(date +%s.%N)
  elapsed=$(echo "$end - $start" | bc)
  peak_kib=$(tail -n 1 "$out/run.time")
  bench_drop_prefix
}

say "peak memory against payload size, product shape $shape ($(basename "$stub"), $(stat -c %s "$stub") bytes)"
say "payload  installers (bytes): xaru / NSIS zlib      wall time: xaru / NSIS      peak memory: xaru / NSIS zlib (ratio)"
for mib in "${sizes[@]}"; do
  make_product "$mib"
  build_installers "$mib"
  run_install "$out/xaru-$mib.exe" /a '/d:C:\xaru-payload'
  ours_time=$elapsed ours_peak=$peak_kib ours_ended=$ended
  run_install "$out/nsis-$mib.exe" /S
  nsis_time=$elapsed nsis_peak=$peak_kib
  printf '%5d MiB  %12d / %12d        %6.2f s / %6.2f s     %7d KiB / %7d KiB (%5.2f)\n' "$mib" \
    "$(stat -c %s "$out/xaru-$mib.exe")" "$(stat -c %s "$out/nsis-$mib.exe")" "$ours_time" "$nsis_time" \
    "$ours_peak" "$nsis_peak" "$(echo "scale=2; $ours_peak / $nsis_peak" | bc)" | tee -a "$summary"
  [ "$ours_ended" == yes ] || say "         xaru did not finish within 300 s"
  [ "$ended" == yes ] || say "         NSIS did not finish within 300 s"
  rm -rf "$out/product-$mib" "$out/xaru-$mib.exe" "$out"/DISK*.XAR "$out/nsis-$mib.exe"
done
