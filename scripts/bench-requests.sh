#!/usr/bin/env bash
# bench-requests.sh [N [SHAPE [SWITCH]]]: the wineserver requests one installed file costs, run by
# hand (not part of the tests). N files (default 200) taken evenly from the corpus of SHAPE (many
# or system, default system; scripts/make-corpus.sh) become our installer (run with SWITCH, /a by
# default, or /q) and an NSIS zlib installer, and each is also built with a single file; every
# installer runs silently under wine with the server's trace on (a wineserver of its own, started
# with -d1). Only the requests of the installer's own process count (not those of the services
# wine starts, which come and go from run to run). The requests of the one-file run are
# subtracted and the rest divided by N - 1: printed per file in total and by request name, ours
# beside NSIS's; then the requests that one file in the middle of the run costs, from the request
# that creates it to the next file's, for each. Output in build/bench-requests (the traces stay there).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-200}
shape=${2:-system}
mode=${3:-/a}
out=$top/build/bench-requests
xarbuild=$top/build/host/xarbuild
stub=$top/build/win32/xaru.exe
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-requests: run scripts/build.sh first" >&2; exit 1; }
[ "$count" -ge 2 ] || { echo "bench-requests: N must be at least 2" >&2; exit 2; }
if [ "$shape" == many ]; then corpus=$top/build/corpus; else corpus=$top/build/corpus-$shape; fi
[ -f "$corpus/MANIFEST" ] || "$top/scripts/make-corpus.sh" --shape "$shape"
rm -rf "$out"
mkdir -p "$out"

source "$top/scripts/bench-lib.sh"
bench_keep_trace=1
unset DISPLAY
source "$top/scripts/xvfb.sh"
"$top/scripts/wine-prefix.sh" "$out/template" </dev/null >/dev/null 2>&1

# pick DIR N: N corpus files spread evenly over the sorted corpus, copied into DIR.
pick() {
  local dir=$1 n=$2 total
  total=$(cd "$corpus" && find . -mindepth 2 -type f | wc -l)
  (cd "$corpus" && find . -mindepth 2 -type f | sort) |
    awk -v n="$n" -v t="$total" 'NR == 1 || int((NR - 1) * n / t) != int((NR - 2) * n / t)' |
    head -n "$n" | while read -r file; do
      mkdir -p "$dir/$(dirname "$file")"
      cp "$corpus/$file" "$dir/$file"
    done
}

# build NAME DIR: xaru-NAME.exe and nsis-NAME.exe of the files in DIR.
build() {
  local name=$1 dir=$2
  {
    printf '[product]\nname = "Corpus"\ninstall_dir = "Corpus"\n\n'
    (cd "$dir" && find . -mindepth 2 -type f | sort) | while read -r file; do
      file=${file#./}
      printf '[[files]]\nsource = "%s/%s"\nname = "%s"\n\n' "$dir" "$file" "$file"
    done
  } >"$out/$name.toml"
  "$xarbuild" "$out/$name.toml" -o "$out/xaru-$name.exe" --stub "$stub" >"$out/xarbuild-$name.log"
  cat >"$out/nsis-$name.nsi" <<NSI
Unicode false
Name "Corpus"
OutFile "$out/nsis-$name.exe"
SetCompressor zlib
SilentInstall silent
RequestExecutionLevel user
InstallDir "C:\\nsis-corpus"
Section
  SetOutPath "\$INSTDIR"
  File /r "$dir/*"
SectionEnd
NSI
  makensis -V1 "$out/nsis-$name.nsi" >"$out/nsis-$name.log" 2>&1 || { cat "$out/nsis-$name.log"; exit 1; }
}

pick "$out/files-$count" "$count"
pick "$out/files-1" 1
build "$count" "$out/files-$count"
build 1 "$out/files-1"

for name in 1 "$count"; do
  bench_traced "xaru-$name" "$out/xaru-$name.exe" "$mode" '/d:C:\xaru-corpus'
  bench_traced "nsis-$name" "$out/nsis-$name.exe" /S
done

# per_file WHO: "name per-file" lines, the one-file run subtracted.
per_file() {
  awk -v n="$count" 'FNR == NR {one[$1] = $2; next} {many[$1] = $2}
    END {for (r in many) printf "%s %.2f\n", r, (many[r] - one[r]) / (n - 1)}' \
    "$out/$1-1.requests" "$out/$1-$count.requests"
}
per_file xaru >"$out/xaru.per-file"
per_file nsis >"$out/nsis.per-file"
{
  echo "wineserver requests per installed file ($count files of the $shape corpus, xaru $mode, the installer process only, a one-file run subtracted)"
  printf '%-32s %8s %8s\n' request xaru "NSIS zlib"
  awk 'FNR == NR {x[$1] = $2; next} {y[$1] = $2} END {
      for (r in x) all[r] = 1; for (r in y) all[r] = 1
      for (r in all) if (x[r] + 0 >= 0.05 || y[r] + 0 >= 0.05 || x[r] + 0 <= -0.05 || y[r] + 0 <= -0.05)
        printf "%-32s %8.2f %8.2f\n", r, x[r], y[r]
      for (r in x) tx += x[r]; for (r in y) ty += y[r]
      printf "%-32s %8.2f %8.2f\n", "(total)", tx, ty}' "$out/xaru.per-file" "$out/nsis.per-file" |
    sort -k2,2 -g -r
} | tee "$out/summary.txt"

# one_file WHO DIR: the request names from the creation of the middle file of the run to the
# creation of the next one (both into DIR, the installation directory).
one_file() {
  local file
  file=$(cd "$out/files-$count" && find . -mindepth 2 -type f | sort | sed -n "$((count / 2))p")
  file=${file#./}
  # The trace doubles each backslash of a name.
  file=${file//\//\\\\} dir=$2 awk '
    BEGIN { dir = ENVIRON["dir"]; file = ENVIRON["file"] }
    /^[0-9a-f]+: [a-z_0-9]+\(/ && !/\) = / {
      request = $2; sub(/\(.*/, "", request)
      into = request == "create_file" && index($0, "\\\\" dir "\\\\") > 0
      if (into && index($0, "\\\\" file "\"") > 0) { on = 1; print "  " request; next }
      if (on && into && request == "create_file") exit
      if (on) print "  " request
    }' "$out/$1-$count.trace"
}
{
  echo
  echo "the requests of one file in the middle of the run, its creation to the next one's:"
  echo "xaru:"
  one_file xaru xaru-corpus
  echo "NSIS zlib:"
  one_file nsis nsis-corpus
} | tee -a "$out/summary.txt"
