#!/usr/bin/env bash
# hash-stub-speed.sh: the integrity hash candidates (CRC-32C, XXH3, the word sum) against the
# stub's unpacker as the stub runs them: built for i686 like the stub and run under wine, on the
# packed benchmark corpus (scripts/make-corpus.sh). bench/hash_bench.cpp measures the same on the
# host, with SHA-256 too. Needs build/win32 (scripts/build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/bench-hash
mkdir -p "$out/include"
[ -f "$top/build/corpus/MANIFEST" ] || "$top/scripts/make-corpus.sh" >/dev/null
# The packed corpus, made by the builder's packer.
cat >"$out/pack.cpp" <<'CPP'
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "bench/corpus_bytes.h"
#include "builder/packer.h"
int main(int, char** argv) {
  std::vector<uint8_t> data = CorpusBytes(argv[1]);
  std::vector<uint8_t> packed = PackBlock(data);
  std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(packed.data()), packed.size());
}
CPP
g++ -O2 -std=c++17 -I"$top" "$out/pack.cpp" "$top/build/host/libxarbuilder_lib.a" \
    "$top/build/host/libxarstub.a" -o "$out/pack"
[ -f "$out/corpus.packed" ] || "$out/pack" "$top/build/corpus" "$out/corpus.packed"
# The xxHash header alone (the mingw compiler does not look in the host's include folder).
cp /usr/include/xxhash.h "$out/include/"
i686-w64-mingw32-g++-posix -O2 -std=c++17 -DWIN32_LEAN_AND_MEAN -I"$top" -I"$out/include" \
    "$top/bench/win32/hash_speed.cpp" "$top/build/win32/libxarstub.a" -fno-lto -static \
    -o "$out/hash_speed.exe" -lcomctl32 -lole32 -loleaut32 -luuid -lshell32 -ladvapi32 -lversion \
    -lgdi32 -luser32
XARU_WINEPREFIX=$top/build/win32/wineprefix "$top/scripts/wine-run.sh" "$out/hash_speed.exe" \
    "Z:${out//\//\\}\\corpus.packed"
