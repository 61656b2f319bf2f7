#!/usr/bin/env bash
# make-corpus.sh [--shape many|system] [DIR]: assembles a benchmark corpus, about 200 MB of files
# this machine already has, into DIR (default build/corpus, or build/corpus-system for the system
# shape). Shape "many" (the default): about 8,000 mostly small files (mingw-w64 libraries and
# headers, wine's DLLs, documentation, fonts, images); shape "system": about 4,000 larger files
# (message catalogues, scripts, programs and shared libraries). Each category folder takes its
# files in sorted order up to a fixed budget, so the same machine always gives the same corpus;
# DIR/MANIFEST lists every file with its size.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
shape=many
if [ "${1:-}" == --shape ]; then
  shape=${2:?make-corpus: --shape needs many or system}
  shift 2
fi
export LC_ALL=C
set -f  # the find expressions hold patterns for find, not for the shell

# category  budget (MiB)  directory  find expression
many_categories=(
  "mingw-lib|50|/usr/i686-w64-mingw32/lib|-name *.a"
  "mingw-include|30|/usr/share/mingw-w64/include|-name *.h"
  "wine-dll|70|/usr/lib/i386-linux-gnu/wine/i386-windows|-name *.dll"
  "doc|20|/usr/share/doc|-not -name *.gz"
  "wine-share|10|/usr/share/wine|-type f"
  "fonts|12|/usr/share/fonts|-name *.ttf"
  "images|15|/usr/share/icons|-name *.png"
)
system_categories=(
  "locale|60|/usr/share/locale|-name *.mo"
  "python|10|/usr/lib/python3.11|-name *.py"
  "python-dist|12|/usr/lib/python3|-name *.py"
  "perl|12|/usr/share/perl|-type f"
  "bin|36|/usr/bin|-type f"
  "lib|60|/usr/lib/x86_64-linux-gnu|-maxdepth 1 -type f -name *.so*"
  "lib32|20|/usr/lib/i386-linux-gnu|-maxdepth 1 -type f -name *.so*"
)
case $shape in
  many) categories=("${many_categories[@]}") out=${1:-$top/build/corpus} ;;
  system) categories=("${system_categories[@]}") out=${1:-$top/build/corpus-system} ;;
  *) echo "make-corpus: unknown shape $shape (many or system)" >&2; exit 2 ;;
esac

rm -rf "$out"
mkdir -p "$out"
manifest=$out/MANIFEST
: >"$manifest"
total=0
# Names that differ only in case are one file on Windows (and the builder refuses the second):
# the first in sorted order is taken.
declare -A taken
for entry in "${categories[@]}"; do
  IFS='|' read -r name budget dir expression <<<"$entry"
  [ -d "$dir" ] || { echo "make-corpus: $dir is missing, category $name left out" >&2; continue; }
  limit=$((budget * 1024 * 1024))
  used=0
  mkdir -p "$out/$name"
  # shellcheck disable=SC2086
  while IFS=$'\t' read -r file size; do
    [ "$size" -gt 0 ] || continue
    [ $((used + size)) -le "$limit" ] || continue
    target=$out/$name/$(echo "${file#"$dir"/}" | tr '/' '_')
    folded=${target,,}
    [ -z "${taken[$folded]:-}" ] || continue
    taken[$folded]=1
    cp "$file" "$target"
    used=$((used + size))
    echo "$size $name/${target##*/}" >>"$manifest"
  done < <(find "$dir" -type f $expression -printf '%p\t%s\n' | sort)
  total=$((total + used))
  printf 'make-corpus: %-14s %4d MiB\n' "$name" $((used / 1024 / 1024))
done
printf 'make-corpus: %d bytes in %s\n' "$total" "$out"
