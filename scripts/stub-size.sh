#!/usr/bin/env bash
# stub-size.sh [COUNT]: where the stub's bytes go, against NSIS's empty installer built in the same
# run (run by hand or from bench-install.sh; not a test). Prints the stub's sections, its imports per
# library, each section's bytes per origin (our code after link-time optimisation, each library) and
# the COUNT (default 25) largest functions, the last two from a second link of the stub that keeps its
# symbols and writes a map (build/stub-size/xaru-symbols.exe, xaru.map).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build/win32
stub=$build/xaru.exe
out=$top/build/stub-size
count=${1:-25}
objdump=i686-w64-mingw32-objdump
[ -f "$stub" ] || { echo "stub-size: run scripts/build.sh first" >&2; exit 1; }
mkdir -p "$out"

# ---- the peer ----
cat >"$out/nsis-empty.nsi" <<NSI
Unicode false
Name "Corpus"
OutFile "$out/nsis-empty.exe"
SetCompressor zlib
SilentInstall silent
RequestExecutionLevel user
InstallDir "C:\\nsis-corpus"
Section
  SetOutPath "\$INSTDIR"
SectionEnd
NSI
makensis -V1 "$out/nsis-empty.nsi" >"$out/nsis-empty.log" 2>&1 || { cat "$out/nsis-empty.log"; exit 1; }
stub_size=$(stat -c %s "$stub")
nsis_size=$(stat -c %s "$out/nsis-empty.exe")
echo "stub: $stub_size bytes; NSIS empty installer: $nsis_size bytes; difference $((stub_size - nsis_size))" \
     "($(echo "scale=2; $stub_size / $nsis_size" | bc) of NSIS's)"

# ---- sections: size in memory and bytes in the file (each raw size 512-byte aligned) ----
echo
printf '  %-10s %8s %8s\n' section memory file
names=() sizes=() offsets=()
while read -r name size offset; do
  names+=("$name") sizes+=($((16#$size))) offsets+=($((16#$offset)))
done < <("$objdump" -h "$stub" | awk '$1 ~ /^[0-9]+$/ {print $2, $3, $6}')
header_end=$stub_size
for offset in "${offsets[@]}"; do [ "$offset" -gt 0 ] && [ "$offset" -lt "$header_end" ] && header_end=$offset; done
printf '  %-10s %8s %8d\n' headers "" "$header_end"
for i in "${!names[@]}"; do
  file=0
  if [ "${offsets[$i]}" -gt 0 ]; then  # up to the next section's data, or the end of the file
    next=$stub_size
    for offset in "${offsets[@]}"; do
      [ "$offset" -gt "${offsets[$i]}" ] && [ "$offset" -lt "$next" ] && next=$offset
    done
    file=$((next - offsets[i]))
  fi
  printf '  %-10s %8d %8d\n' "${names[$i]}" "${sizes[$i]}" "$file"
done

# ---- imports: how many functions from each library ----
echo
echo "imports (functions per library):"
"$objdump" -p "$stub" | awk '/DLL Name:/ {dll = $3; next}
  dll != "" && /^\t[0-9a-f]+\t +[0-9]+ / {n[dll]++}
  END {for (d in n) printf "  %-16s %4d\n", d, n[d]}' | sort -k2 -n -r

# ---- a link that keeps the symbols: the same command as the build's, with a map ----
# (without the debug information, for which the stub's linker script has no place)
link=$(ninja -C "$build" -t commands xaru.exe | tail -n 1 | sed -e 's/^: && //' -e 's/ && cd .*//')
link=$(echo "$link" | sed -e 's/ -s / -Wl,--strip-debug /' -e 's/ -Wl,--out-implib,[^ ]*//' \
                         -e "s| -o xaru.exe | -o $out/xaru-symbols.exe -Wl,-Map,$out/xaru.map |")
(cd "$build" && eval "$link") >"$out/link.log" 2>&1 || { cat "$out/link.log"; exit 1; }

# A hexadecimal number of the map as a number (the system's awk has no strtonum).
awk_hex='
  function hex(text,   i, n) {
    n = 0; text = tolower(text); sub(/^0x/, "", text)
    for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return n
  }'

# Bytes per output section and origin: an input-section line names its size and its file (a library
# member counts for its library, the link-time optimiser's output is our code). The constants that
# share .text with the code count as ".text:rdata".
echo
echo "bytes per section and origin (from the map; before file alignment):"
awk "$awk_hex"'
  function origin(file) {
    if (file ~ /ltrans/) return "our code (LTO)"
    if (file ~ /libxarstub/) return "our code (no LTO)"
    sub(/\(.*/, "", file); sub(/.*\//, "", file); return file
  }
  function add(size, file,   part) {
    part = section
    if (section == ".text" && input ~ /^\.rdata/) part = ".text:rdata"
    if (mapping && section !~ /^\.debug/ && size > 0) bytes[part SUBSEP origin(file)] += size
  }
  /^Linker script and memory map/ { mapping = 1 }
  /^\.[A-Za-z_.]+/ { section = $1; pending = 0; next }
  /^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ / { input = $1; add(hex($3), $4); pending = 0; next }
  /^ \.[^ ]+$/ { input = $1; pending = 1; next }
  pending && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / { add(hex($2), $3) }
  { pending = 0 }
  END { for (key in bytes) { split(key, part, SUBSEP); printf "  %-12s %8d  %s\n", part[1], bytes[key], part[2] } }
' "$out/xaru.map" | sort -k1,1 -k2,2nr

# The constants' range inside .text (the map's .rdata input lines): their symbols are no code.
read -r constants_start constants_end < <(awk "$awk_hex"'
  /^Linker script and memory map/ { mapping = 1 }
  mapping && /^ \.rdata[^ ]* +0x[0-9a-f]+ +0x[0-9a-f]+ / {
    start = hex($2); end = start + hex($3)
    if (first == "" || start < first) first = start
    if (end > last) last = end
  }
  END { printf "%d %d\n", first, last }' "$out/xaru.map")
echo
echo "the $count largest functions (after link-time optimisation):"
i686-w64-mingw32-nm --size-sort -S -C "$out/xaru-symbols.exe" | awk '$3 ~ /^[tT]$/' |
  while read -r address size kind name; do
    [ $((16#$address)) -ge "${constants_start:-0}" ] && [ $((16#$address)) -lt "${constants_end:-0}" ] && continue
    size_bytes=$((16#$size))  # a section-start symbol: its "size" is only a distance
    { [ "$size_bytes" -lt 0 ] || [ "$size_bytes" -gt 1048576 ]; } && continue
    echo "$size $name"
  done | tail -n "$count" | tac |
  while read -r size name; do printf '  %6d  %s\n' $((16#$size)) "$name"; done
