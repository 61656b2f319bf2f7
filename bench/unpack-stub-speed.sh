#!/usr/bin/env bash
# unpack-stub-speed.sh [corpus...]: the stub's unpacker as the stub runs it (i686, the library's
# objects as built for the stub, under wine), its one-buffer and ring paths against zlib's inflate
# built for the same target, in alternating rounds (UNPACK_ROUNDS, default 9) on each corpus
# (default build/corpus and build/corpus-system). bench/unpack_bench.cpp measures the same on the
# host. Needs build/host and build/win32 (scripts/build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/bench-unpack
mkdir -p "$out"
corpora=("$@")
[ ${#corpora[@]} -gt 0 ] || corpora=("$top/build/corpus" "$top/build/corpus-system")
# The packed corpus as our builder writes the file data (matches within its window), and zlib -9.
cat >"$out/pack.cpp" <<'CPP'
#include <zlib.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "archive/ring_unpack.h"
#include "builder/file_data.h"
#include "bench/corpus_bytes.h"
#include "builder/packer.h"
int main(int, char** argv) {
  std::vector<uint8_t> data = CorpusBytes(argv[1]);
  std::vector<uint8_t> packed = PackBlock(data, kDefaultPackLevel, nullptr, RingReach(kDataWindowLog2));
  std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(packed.data()), packed.size());
  uLongf length = compressBound(data.size());
  std::vector<uint8_t> zlib(length);
  if (compress2(zlib.data(), &length, data.data(), data.size(), 9) != Z_OK) return 1;
  std::ofstream(argv[3], std::ios::binary).write(reinterpret_cast<const char*>(zlib.data()), length);
}
CPP
g++ -O2 -std=c++17 -I"$top" "$out/pack.cpp" "$top/build/host/libxarbuilder_lib.a" \
    "$top/build/host/libxarstub.a" -lz -o "$out/pack"
i686-w64-mingw32-g++-posix -O2 -std=c++17 -DWIN32_LEAN_AND_MEAN -I"$top" \
    "$top/bench/win32/unpack_speed.cpp" "$top/build/win32/libxarstub.a" -fno-lto -static \
    -o "$out/unpack_speed.exe" -lz
window=$(sed -n 's/^const int kDataWindowLog2 = \([0-9]*\);/\1/p' "$top/builder/file_data.h")
for corpus in "${corpora[@]}"; do
  [ -f "$corpus/MANIFEST" ] || { echo "no corpus in $corpus (scripts/make-corpus.sh)" >&2; exit 1; }
  name=$(basename "$corpus")
  [ -f "$out/$name.packed" ] && [ -f "$out/$name.zlib" ] || "$out/pack" "$corpus" "$out/$name.packed" "$out/$name.zlib"
  echo "== $name"
  XARU_WINEPREFIX=$top/build/win32/wineprefix "$top/scripts/wine-run.sh" "$out/unpack_speed.exe" \
      "Z:${out//\//\\}\\$name.packed" "Z:${out//\//\\}\\$name.zlib" "$window" "${UNPACK_ROUNDS:-9}"
done
