#!/usr/bin/env bash
# bench-requests.sh [N [SHAPE [SWITCH [KIND]]]]: the wineserver requests and system calls one
# installed file costs, run by hand (not part of the tests). N files (default 200) taken evenly
# from the corpus of SHAPE (many or system, default system; scripts/make-corpus.sh) become our
# installer with rollback on (the default) and with rollback = false (run with SWITCH, /a by
# default, or /q) and an NSIS zlib installer, and each is also built with a single file. KIND
# fresh (the default) installs into an empty prefix; upgrade installs once first (neither traced
# nor counted), so the measured run replaces every file. Every installer runs silently under wine
# with the server's trace on (a wineserver of its own, started with -d1), and once more under
# strace -f. Only the installer's own process counts (not the services wine starts, which come and
# go from run to run). The one-file run is subtracted and the rest divided by N - 1: printed per
# file in total and by request name, then by system call, the three installers side by side; then
# the requests that one file in the middle of the run costs, from the request that creates it to
# the next file's, for each. Output in build/bench-requests (build/bench-requests-upgrade for an
# upgrade; the traces stay there).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-200}
shape=${2:-system}
mode=${3:-/a}
kind=${4:-fresh}
out=$top/build/bench-requests
xarbuild=$top/build/host/xarbuild
stub=$top/build/win32/xaru.exe
[ -x "$xarbuild" ] && [ -f "$stub" ] || { echo "bench-requests: run scripts/build.sh first" >&2; exit 1; }
[ "$count" -ge 2 ] || { echo "bench-requests: N must be at least 2" >&2; exit 2; }
case $kind in
  fresh) ;;
  upgrade) out=$out-upgrade bench_upgrade=1 ;;
  *) echo "bench-requests: KIND is fresh or upgrade" >&2; exit 2 ;;
esac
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

# project DIR [PRODUCT-LINES]: our project of the files in DIR; PRODUCT-LINES go into its
# [product] table.
project() {
  local dir=$1 file
  printf '[product]\nname = "Corpus"\ninstall_dir = "Corpus"\n%s\n' "${2:-}"
  (cd "$dir" && find . -mindepth 2 -type f | sort) | while read -r file; do
    file=${file#./}
    printf '[[files]]\nsource = "%s/%s"\nname = "%s"\n\n' "$dir" "$file" "$file"
  done
}

# build NAME DIR: xaru-NAME.exe, xaru-off-NAME.exe (rollback off) and nsis-NAME.exe of the files
# in DIR.
build() {
  local name=$1 dir=$2
  project "$dir" >"$out/$name.toml"
  project "$dir" 'rollback = false' >"$out/$name-off.toml"
  "$xarbuild" "$out/$name.toml" -o "$out/xaru-$name.exe" --stub "$stub" >"$out/xarbuild-$name.log"
  "$xarbuild" "$out/$name-off.toml" -o "$out/xaru-off-$name.exe" --stub "$stub" \
    >>"$out/xarbuild-$name.log"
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

installers=(xaru xaru-off nsis)
# arguments WHO: the silent command line of installer WHO.
arguments() { if [ "$1" == nsis ]; then echo /S; else echo "$mode /d:C:\\xaru-corpus"; fi; }
for name in 1 "$count"; do
  for who in "${installers[@]}"; do
    # shellcheck disable=SC2046  # the arguments are words
    bench_traced "$who-$name" "$out/$who-$name.exe" $(arguments "$who")
    # shellcheck disable=SC2046
    bench_straced "$who-$name" "$out/$who-$name.exe" $(arguments "$who")
  done
done

# per_file WHO WHAT: "name per-file" lines of WHAT (requests or syscalls), the one-file run
# subtracted.
per_file() {
  awk -v n="$count" 'FNR == NR {one[$1] = $2; next} {many[$1] = $2}
    END {
      for (r in many) one[r] += 0
      for (r in one) printf "%s %.2f\n", r, (many[r] - one[r]) / (n - 1)
    }' \
    "$out/$1-1.$2" "$out/$1-$count.$2"
}
# table WHAT: the per-file counts of WHAT by name, the three installers side by side, largest first.
table() {
  local who
  for who in "${installers[@]}"; do per_file "$who" "$1" >"$out/$who.per-file-$1"; done
  printf '%-32s %8s %8s %9s\n' "$1" "xaru on" "xaru off" "NSIS zlib"
  awk 'FNR == 1 {file++} {v[file, $1] = $2; names[$1] = 1}
    END {
      for (r in names) {
        a = v[1, r] + 0; b = v[2, r] + 0; c = v[3, r] + 0
        ta += a; tb += b; tc += c
        if (a >= 0.05 || b >= 0.05 || c >= 0.05 || a <= -0.05 || b <= -0.05 || c <= -0.05)
          printf "%-32s %8.2f %8.2f %9.2f\n", r, a, b, c
      }
      printf "%-32s %8.2f %8.2f %9.2f\n", "(total)", ta, tb, tc
    }' "$out/xaru.per-file-$1" "$out/xaru-off.per-file-$1" "$out/nsis.per-file-$1" |
    sort -k2,2 -g -r
}
{
  echo "per $kind file ($count files of the $shape corpus, xaru $mode, the installer process only," \
    "a one-file run subtracted)"
  echo
  table requests
  echo
  table syscalls
} | tee "$out/summary.txt"

# one_file WHO DIR: the request names from the creation of the middle file of the run to the
# creation of the next one (both into DIR, the installation directory).
one_file() {
  local files file next
  files=$(cd "$out/files-$count" && find . -mindepth 2 -type f | sort | sed 's|^\./||')
  file=$(sed -n "$((count / 2))p" <<<"$files")
  next=$(sed -n "$((count / 2 + 1))p" <<<"$files")
  # The trace doubles each backslash of a name.
  file=${file//\//\\\\} next=${next//\//\\\\} dir=$2 awk '
    BEGIN { dir = ENVIRON["dir"]; file = ENVIRON["file"]; next_file = ENVIRON["next"] }
    /^[0-9a-f]+: [a-z_0-9]+\(/ && !/\) = / {
      request = $2; sub(/\(.*/, "", request)
      into = request == "create_file" && index($0, "\\\\" dir "\\\\") > 0
      if (!on && into && index($0, "\\\\" file "\"") > 0) on = 1
      else if (on && into && index($0, "\\\\" next_file "\"") > 0) exit
      if (on) print "  " request
    }' "$out/$1-$count.trace"
}
{
  echo
  echo "the requests of one file in the middle of the run, its creation to the next one's:"
  for who in "${installers[@]}"; do
    echo "$who:"
    if [ "$who" == nsis ]; then one_file "$who" nsis-corpus; else one_file "$who" xaru-corpus; fi
  done
} | tee -a "$out/summary.txt"
