#!/usr/bin/env bash
# fuzz-merge.sh [TARGET...]: minimises the kept corpora, fuzz/corpus/TARGET, with libFuzzer's
# -merge=1 (the smallest set of inputs that reaches the same coverage), so git keeps them small and
# the next scripts/fuzz.sh run starts where the last one ended. Needs the targets built by
# scripts/fuzz.sh (build/fuzz/TARGET). Prints each corpus's files and size before and after.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$top"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for target in "${targets[@]}"; do
  corpus=$top/fuzz/corpus/$target
  [ -x "$out/$target" ] && [ -d "$corpus" ] || { echo "$target: not built or no corpus"; continue; }
  merged=$out/merged/$target
  rm -rf "$merged"
  mkdir -p "$merged"
  before="$(find "$corpus" -type f | wc -l) files, $(du -sk "$corpus" | cut -f1) KiB"
  "$out/$target" -merge=1 -rss_limit_mb=2048 -timeout=10 "$merged" "$corpus" >"$out/runs/$target-merge.log" 2>&1
  rm -rf "$corpus"
  mv "$merged" "$corpus"
  echo "$target: $before -> $(find "$corpus" -type f | wc -l) files, $(du -sk "$corpus" | cut -f1) KiB"
done
