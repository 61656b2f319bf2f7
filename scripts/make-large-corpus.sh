#!/usr/bin/env bash
# make-large-corpus.sh [DIR]: a second benchmark corpus of another shape than make-corpus.sh's: fewer,
# larger files (system programs, shared libraries, data files of 256 KiB and more), about 200 MB in
# one flat folder, into DIR (default build/corpus-large). Files are taken in sorted order up to each
# category's budget, so the same machine always gives the same corpus; DIR/MANIFEST lists them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/corpus-large}
export LC_ALL=C

# category  budget (MiB)  directory
categories=(
  "programs|60|/usr/bin"
  "libraries|90|/usr/lib/x86_64-linux-gnu"
  "data|50|/usr/share"
)
min_size=$((256 * 1024))

rm -rf "$out"
mkdir -p "$out"
manifest=$out/MANIFEST
: >"$manifest"
total=0
for entry in "${categories[@]}"; do
  IFS='|' read -r name budget dir <<<"$entry"
  [ -d "$dir" ] || { echo "make-large-corpus: $dir is missing, category $name left out" >&2; continue; }
  limit=$((budget * 1024 * 1024))
  used=0
  while IFS=$'\t' read -r file size; do
    [ $((used + size)) -le "$limit" ] || continue
    target=$name-$(echo "${file#"$dir"/}" | tr '/' '_')
    cp "$file" "$out/$target"
    used=$((used + size))
    echo "$size $target" >>"$manifest"
  done < <(find "$dir" -type f -size +"$((min_size / 1024))"k -not -name '*.gz' -not -name '*.xz' -printf '%p\t%s\n' | sort)
  total=$((total + used))
  printf 'make-large-corpus: %-10s %4d MiB\n' "$name" $((used / 1024 / 1024))
done
printf 'make-large-corpus: %d bytes in %d files in %s\n' "$total" "$(wc -l <"$manifest")" "$out"
