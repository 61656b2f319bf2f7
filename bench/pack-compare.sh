#!/usr/bin/env bash
# pack-compare.sh [REVISION [LEVEL]]: the packer of REVISION (default HEAD) against the working
# tree's at LEVEL (default 6), on every corpus there is (build/corpus, build/corpus-system,
# build/corpus-large). Both run at the same time on the same corpus, so the machine's load weighs
# on both alike; BENCH_ROUNDS (default 2) rounds, each packer's output unpacked and compared. Prints
# per corpus the packed sizes, their ratio, the processor seconds and MB/s of each (medians), and
# the time to unpack each one's output (the best of three unpackings; medians over the rounds).
# Needs build/host (scripts/build.sh); works in build/pack-compare.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
revision=${1:-HEAD}
level=${2:-6}
rounds=${BENCH_ROUNDS:-2}
out=$top/build/pack-compare
rm -rf "$out/old"
mkdir -p "$out/old/builder"
# The revision's packer with its own header; everything else from the working tree.
git -C "$top" show "$revision:builder/packer.cpp" >"$out/old/builder/packer.cpp"
git -C "$top" show "$revision:builder/packer.h" >"$out/old/builder/packer.h"
cat >"$out/pack.cpp" <<'CPP'
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "archive/unpack.h"
#include "builder/packer.h"
// pack LEVEL CORPUS: packs the corpus as one block; prints its size, packed size, processor seconds
// and the best of three unpackings' seconds.
int main(int, char** argv) {
  std::string directory = argv[2], size, name;
  std::ifstream manifest(directory + "/MANIFEST");
  std::vector<uint8_t> data;
  while (manifest >> size >> name) {
    std::ifstream file(directory + "/" + name, std::ios::binary);
    data.insert(data.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  auto seconds = [] {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
  };
  double begin = seconds();
  std::vector<uint8_t> packed = PackBlock(data, atoi(argv[1]));
  double packing = seconds() - begin, unpacking = 1e9;
  std::vector<uint8_t> back(data.size());
  for (int i = 0; i < 3; ++i) {
    begin = seconds();
    bool unpacked = UnpackTokens(packed.data(), static_cast<int32_t>(packed.size()), back.data(),
                                 static_cast<int32_t>(back.size()));
    if (seconds() - begin < unpacking) unpacking = seconds() - begin;
    if (!unpacked || back != data) {
      fprintf(stderr, "pack-compare: the packed corpus does not unpack to itself\n");
      return 1;
    }
  }
  printf("%zu %zu %.3f %.4f\n", data.size(), packed.size(), packing, unpacking);
}
CPP
libs=("$top/build/host/libxarbuilder_lib.a" "$top/build/host/libxarstub.a")
g++ -O2 -std=c++17 -I"$top" -o "$out/pack-new" "$out/pack.cpp" "${libs[@]}"
g++ -O2 -std=c++17 -I"$out/old" -I"$top" -o "$out/pack-old" "$out/pack.cpp" "$out/old/builder/packer.cpp" "${libs[@]}"

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "level $level: $revision's packer (old) against the working tree's (new), $rounds rounds side by side"
printf '%-16s %11s %11s %11s %7s   %7s %7s %8s %8s %6s   %10s %6s\n' corpus bytes old new new/old "old s" "new s" \
  "old MB/s" "new MB/s" speed "unpack old" new
for corpus in "$top/build/corpus" "$top/build/corpus-system" "$top/build/corpus-large"; do
  [ -f "$corpus/MANIFEST" ] || continue
  : >"$out/old.txt"
  : >"$out/new.txt"
  for _ in $(seq "$rounds"); do
    "$out/pack-old" "$level" "$corpus" >>"$out/old.txt" &
    "$out/pack-new" "$level" "$corpus" >>"$out/new.txt"
    wait
  done
  read -r bytes old_size _ <"$out/old.txt"
  read -r _ new_size _ <"$out/new.txt"
  old_s=$(awk '{print $3}' "$out/old.txt" | median)
  new_s=$(awk '{print $3}' "$out/new.txt" | median)
  old_u=$(awk '{print $4 * 1000}' "$out/old.txt" | median)
  new_u=$(awk '{print $4 * 1000}' "$out/new.txt" | median)
  printf '%-16s %11d %11d %11d %7.4f   %7.2f %7.2f %8.1f %8.1f %5.2fx   %7.0f ms %3.0f ms\n' "${corpus##*/}" "$bytes" \
    "$old_size" "$new_size" "$(echo "$new_size / $old_size" | bc -l)" "$old_s" "$new_s" \
    "$(echo "$bytes / $old_s / 1000000" | bc -l)" "$(echo "$bytes / $new_s / 1000000" | bc -l)" \
    "$(echo "$old_s / $new_s" | bc -l)" "$old_u" "$new_u"
done
