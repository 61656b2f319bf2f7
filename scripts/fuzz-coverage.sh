#!/usr/bin/env bash
# fuzz-coverage.sh [TARGET...]: replays the corpora that scripts/fuzz.sh grew (build/fuzz/corpus) through
# targets built with source coverage, and prints the region, line and branch coverage of the files of
# archive/ and the packer that each target reaches (llvm-cov). Reports stay in build/fuzz/coverage.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/fuzz/coverage
flags="-fprofile-instr-generate -fcoverage-mapping -O1 -g"

# shellcheck disable=SC2086
cmake -S "$top" -B "$out/tree" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $flags" >/dev/null
cmake --build "$out/tree" --target xarstub xarbuilder_lib >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$top"/build/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
for target in "${targets[@]}"; do
  corpus=$top/build/fuzz/corpus/$target
  [ -d "$corpus" ] || { echo "$target: no corpus, run scripts/fuzz.sh first" >&2; continue; }
  # shellcheck disable=SC2086
  clang++ -std=c++17 -fsanitize=fuzzer $flags -I"$top" "$top/fuzz/$target.cpp" "$out/tree/libxarbuilder_lib.a" \
          "$out/tree/libxarstub.a" -ltomlplusplus -o "$out/$target"
  LLVM_PROFILE_FILE="$out/$target.profraw" "$out/$target" -runs=0 "$corpus" >/dev/null 2>&1
  llvm-profdata merge -sparse "$out/$target.profraw" -o "$out/$target.profdata"
  llvm-cov report "$out/$target" -instr-profile="$out/$target.profdata" "$top"/archive/*.cpp "$top/core/checksum.cpp" \
           "$top/builder/packer.cpp" >"$out/$target.txt" 2>/dev/null || true
  echo "== $target"
  # The header, then the files the target reaches (some of their functions executed).
  awk 'NR <= 2 || ($1 ~ /[.]cpp$/ && $7 != "0.00%" && $7 != "-")' "$out/$target.txt"
done
