#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build/fuzz, makes each target's seed corpus with
# the builder's own writers (fuzz/make_*_seeds.cpp) and runs the targets side by side for SECONDS each
# (default 600). Prints each target's executions, coverage and outcome; exits 1 when one failed.
# The corpora grow in fuzz/corpus/TARGET (kept in git, minimised with scripts/fuzz-merge.sh) so the next run
# starts where the last one ended; crash inputs and logs land in build/fuzz/runs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/fuzz
corpus=$top/fuzz/corpus
seconds=${1:-600}
[ $# -gt 0 ] && shift
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

# The stub's and the builder's code with coverage instrumentation, in a tree of its own.
# shellcheck disable=SC2086
cmake -S "$top" -B "$out/tree" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" >/dev/null
cmake --build "$out/tree" --target xarstub xarbuilder_lib >/dev/null
libraries=("$out/tree/libxarbuilder_lib.a" "$out/tree/libxarstub.a" -ltomlplusplus)

compile() {  # compile SOURCE OUTPUT FUZZER-FLAG
  # shellcheck disable=SC2086
  clang++ -std=c++17 $3 $sanitizers -I"$top" "$1" "${libraries[@]}" -o "$2"
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$top"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

mkdir -p "$out/runs"
for target in "${targets[@]}"; do
  compile "$top/fuzz/$target.cpp" "$out/$target" -fsanitize=fuzzer
  # A target's seeds come from fuzz/make_NAME_seeds.cpp, else from the shared container-format maker.
  maker=$top/fuzz/make_${target%_fuzz}_seeds.cpp
  [ -f "$maker" ] || maker=$top/fuzz/make_archive_seeds.cpp
  name=$(basename "$maker" .cpp)
  [ -x "$out/$name" ] && [ "$out/$name" -nt "$maker" ] || compile "$maker" "$out/$name" -fsanitize=fuzzer-no-link
  mkdir -p "$out/seeds/$target" "$corpus/$target"
  "$out/$name" "$out/seeds/$target" "$target"
done

pids=()
for target in "${targets[@]}"; do
  (cd "$out/runs" && exec "$out/$target" "$corpus/$target" "$out/seeds/$target" -max_total_time="$seconds" \
       -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/runs/$target-" \
       >"$out/runs/$target.log" 2>&1) &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  outcome=clean
  wait "${pids[$i]}" || { outcome="FAILED (see build/fuzz/runs/$target.log)"; status=1; }
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/runs/$target.log" | grep -o '[0-9]*$' || echo '?')
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$out/runs/$target.log" | tail -1 || echo '?')
  printf '%-24s %s executions, %s, %s\n' "$target" "$runs" "$coverage" "$outcome"
done
exit $status
