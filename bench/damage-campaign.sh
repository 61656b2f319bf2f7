#!/usr/bin/env bash
# damage-campaign.sh [CASES] [SEED]: damaged copies of built installers, each run silently (/a)
# under wine with a time-out and classified. Run by hand (a few hundred cases take 10-20 minutes);
# scripts/test.sh runs a few cases as a smoke run (DAMAGE_SMOKE=1).
#
# Three installers of the same small product are built: data packed in the image, data outside the
# image as it is, and data spread over two volumes. Each case takes one of them and damages it
# with one of: a random byte changed (anywhere but the stub's machine code and import table, or
# inside the payload section), the file cut at a
# random length, an archive header word or a FileSizes entry set to an extreme, two aligned words of
# the stored data swapped, or (volumes) a volume cut or changed. The outcome is one of
#   corrupt N      the corrupt-archive box with error code N
#   fatal TEXT     another fatal box (the first line of its text)
#   refused        the system loader refused the file (nothing ran), or the file names an import
#                  the system lacks (wine stops at its first call; Windows refuses to load it)
#   clean          the product was installed and every file has its original hash
#   crash          the process ended abnormally
#   hang           the time-out passed, or a prompt waited under /a
#   differs        files were installed that differ from the originals
# The last three must never happen: the script exits 1 when one did. Each case's line is in
# build/damage-campaign/cases.txt, the counts in build/damage-campaign/summary.txt, and the
# damaged copy of each bad case is kept beside them.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cases=${1:-300}
seed=${2:-1}
win32=${XARU_BUILD:-$top/build/win32}
out=$win32/../damage-campaign${DAMAGE_SMOKE:+-smoke}
xarbuild=${XARBUILD:-$top/build/host/xarbuild}
stub=$win32/xaru.exe
driver=$win32/uidriver.exe
timeout=${DAMAGE_TIMEOUT:-40}
[ -x "$xarbuild" ] && [ -f "$stub" ] && [ -f "$driver" ] ||
  { echo "damage-campaign: run scripts/build.sh first" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out/project/docs" "$out/bad" "$out/logs"
RANDOM=$seed

# ---- the product and its installers ----
# Bytes that do not pack, the same for the same seed.
openssl enc -aes-128-ctr -pass "pass:$seed" -nosalt -pbkdf2 </dev/zero 2>/dev/null | head -c 60000 >"$out/project/random.bin"
for i in $(seq 400); do echo "line $i of the manual, with some words that repeat"; done >"$out/project/docs/manual.txt"
printf 'A small file\r\n' >"$out/project/small.txt"
files=(random.bin docs/manual.txt small.txt)
write_project() {  # NAME EXTRA-TOML
  {
    # check-stub: damage to the stub's own bytes is the archive's to report too (code 40).
    printf '[product]\nname = "Damage Test"\ninstall_dir = "Damage Test"\noptions = ["check-stub"]\n\n%s\n\n' "$2"
    for file in "${files[@]}"; do printf '[[files]]\nsource = "%s"\nname = "%s"\n\n' "$file" "$file"; done
  } >"$out/project/$1.toml"
  "$xarbuild" "$out/project/$1.toml" -o "$out/$1/$1.exe" --stub "$stub" >"$out/$1.build.log" 2>&1 ||
    { cat "$out/$1.build.log"; exit 1; }
}
mkdir -p "$out/image" "$out/outside" "$out/volumes"
write_project image $'[data]\noutside_image = false'
write_project outside $'[data]\noutside_image = true\npacking = false'
stub_end=$(( ($(stat -c %s "$stub") + 4095) / 4096 * 4096 ))
write_project volumes $'[volumes]\nsize = "24KB"\ninstaller_size = "'$((stub_end + 36864))$'"\n[data]\npacking = false'
[ -f "$out/volumes/DISK3.XAR" ] || { echo "damage-campaign: the volumes build made no two volumes" >&2; exit 1; }
kinds=(image outside volumes)

# Facts each case needs: the payload section's offset, DataStart, and where the stub's machine code
# and import table lie. A changed instruction is beyond any reader's reach (the check-stub option
# reports it only once the settings are read, and the code before that may already have run it),
# and the import table is the system loader's, read before the installer runs (a damaged one makes
# Windows refuse the file, and can crash wine's loader), so random bytes land everywhere else:
# the headers, the stub's data and resources, the payload.
declare -A section data_start skip_start skip_end skip2_start skip2_end
for kind in "${kinds[@]}"; do
  inspect=$("$xarbuild" inspect "$out/$kind/$kind.exe")
  section[$kind]=$(( $(sed -n 's/.*raw data at \(0x[0-9A-F]*\),.*/\1/p' <<<"$inspect") ))
  # The stub's .text and .idata in this installer (its resources may have been rebuilt): start, end.
  read -r text_start text_size idata_start idata_size < <(i686-w64-mingw32-objdump -h "$out/$kind/$kind.exe" |
    awk '$2 == ".text" {t = $6; ts = $3} $2 == ".idata" {i = $6; is = $3} END {print t, ts, i, is}')
  skip_start[$kind]=$(( 0x$text_start )) skip_end[$kind]=$(( 0x$text_start + 0x$text_size ))
  skip2_start[$kind]=$(( 0x$idata_start )) skip2_end[$kind]=$(( 0x$idata_start + 0x$idata_size ))
  data_start[$kind]=$(sed -n 's/^DataStart = \([0-9]*\).*/\1/p' <<<"$inspect")
done
declare -A original
for file in "${files[@]}"; do original[$file]=$(sha256sum <"$out/project/$file" | cut -d' ' -f1); done

# ---- damage ----
random32() { echo $(( (RANDOM << 17 | RANDOM << 2 | RANDOM & 3) )); }
put_byte() { printf "$(printf '\\x%02x' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
put_u32() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(( $3 & 255 )) $(( $3 >> 8 & 255 )) \
    $(( $3 >> 16 & 255 )) $(( $3 >> 24 & 255 )))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
swap_words() {  # FILE A B
  local a b
  a=$(dd if="$1" bs=1 skip="$2" count=4 status=none | od -An -tx1 | tr -d ' \n')
  b=$(dd if="$1" bs=1 skip="$3" count=4 status=none | od -An -tx1 | tr -d ' \n')
  printf "$(sed 's/../\\x&/g' <<<"$b")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
  printf "$(sed 's/../\\x&/g' <<<"$a")" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none
}
extremes=(0 1 0x7FFFFFFF 0x80000000 0xFFFFFFFF 0x3FFFFFF0 0x40000000 0x40000001)

# damage DIR KIND: damages the copy of installer KIND in DIR; says what was done in `damage_done`
# (not printed: a subshell would not advance the caller's RANDOM).
damage() {
  local dir=$1 kind=$2 exe=$1/$2.exe size target offset value
  size=$(stat -c %s "$exe")
  local choice=$(( RANDOM % 100 ))
  if [ "$kind" == volumes ] && [ $choice -ge 85 ]; then
    target=$dir/DISK$(( 2 + RANDOM % 2 )).XAR
    size=$(stat -c %s "$target")
    if [ $(( RANDOM % 2 )) -eq 0 ]; then
      offset=$(( RANDOM % size ))
      truncate -s "$offset" "$target"
      damage_done="$(basename "$target") cut to $offset bytes"
    else
      offset=$(( RANDOM % size )) value=$(( RANDOM % 256 ))
      put_byte "$target" "$offset" "$value"
      damage_done="$(basename "$target") byte $offset set to $value"
    fi
  elif [ $choice -lt 20 ]; then
    # An offset outside the two skipped ranges (.text lies before .idata).
    local t0=${skip_start[$kind]} t1=${skip_end[$kind]} i0=${skip2_start[$kind]} i1=${skip2_end[$kind]}
    offset=$(( $(random32) % (size - (t1 - t0) - (i1 - i0)) )) value=$(( RANDOM % 256 ))
    [ "$offset" -lt "$t0" ] || offset=$(( offset + t1 - t0 ))
    [ "$offset" -lt "$i0" ] || offset=$(( offset + i1 - i0 ))
    put_byte "$exe" "$offset" "$value"
    damage_done="byte $offset set to $value"
  elif [ $choice -lt 45 ]; then
    offset=$(( ${section[$kind]} + $(random32) % (size - ${section[$kind]}) )) value=$(( RANDOM % 256 ))
    put_byte "$exe" "$offset" "$value"
    damage_done="payload byte $offset set to $value"
  elif [ $choice -lt 60 ]; then
    offset=$(( $(random32) % size ))
    truncate -s "$offset" "$exe"
    damage_done="cut to $offset of $size bytes"
  elif [ $choice -lt 75 ]; then
    local word=$(( RANDOM % 12 ))
    value=${extremes[$(( RANDOM % ${#extremes[@]} ))]}
    put_u32 "$exe" $(( ${section[$kind]} + 4 * word )) "$value"
    damage_done="header word $(( word + 1 )) set to $value"
  else
    local start=$(( ${section[$kind]} + ${data_start[$kind]} )) a b
    a=$(( start + ($(random32) % 8000) / 4 * 4 )) b=$(( start + ($(random32) % 8000) / 4 * 4 ))
    swap_words "$exe" "$a" "$b"
    damage_done="words at $a and $b swapped"
  fi
}

# ---- running ----
unset DISPLAY
source "$top/scripts/xvfb.sh"
prefix=$out/prefix
"$top/scripts/wine-start.sh" "$prefix" </dev/null >/dev/null 2>&1
source "$top/scripts/wine-env.sh" "$prefix"
c=$prefix/drive_c

# run_case N KIND: runs the damaged copy in C:\case and prints the outcome.
run_case() {
  local n=$1 kind=$2 box= caption= text code
  rm -rf "$c/case" "$c/target"
  mkdir -p "$c/case"
  cp "$out/$kind"/* "$c/case/"
  damage "$c/case" "$kind"
  local what=$damage_done
  wine 'C:\case\'"$kind.exe" /a '/d:C:\target' </dev/null >"$out/logs/$n.log" 2>&1 &
  local pid=$! started=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if [ $(( SECONDS - started )) -ge "$timeout" ]; then break; fi
    # The boxes a run can stop at: a fatal one, the volume prompt, or a question or error box of
    # the product (the progress window is a dialog too, so boxes are looked for by caption).
    for caption in "FATAL ERROR" "Next Disk" "Damage Test Setup" "Damage Test"; do
      box=$(wine "$driver" text --caption "$caption" --id 0xFFFF --timeout 0.2 </dev/null 2>/dev/null) && break
      caption=
    done
    [ -n "$caption" ] && break
  done
  local outcome
  if [ "$caption" == "FATAL ERROR" ]; then
    wine "$driver" click --caption "FATAL ERROR" --id 1 </dev/null >/dev/null 2>&1 || true
    code=$(sed -n 's/.*Error code: \([0-9]*\).*/\1/p' <<<"$box" | head -n 1)
    if [ -n "$code" ]; then outcome="corrupt $code"; else outcome="fatal $(head -n 1 <<<"$box" | tr -d '\r')"; fi
  elif [ -n "$caption" ]; then
    outcome="hang (a \"$caption\" box under /a: $(head -n 1 <<<"$box" | tr -d '\r'))"
  fi
  local status=0 waited=0
  while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$pid" 2>/dev/null; then
    wineserver -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "$top/scripts/wine-start.sh" "$prefix" </dev/null >/dev/null 2>&1
    [ -n "${outcome:-}" ] || outcome=hang
  else
    wait "$pid" || status=$?
  fi
  if [ -z "${outcome:-}" ]; then
    local installed=0 same=0
    for file in "${files[@]}"; do
      [ -f "$c/target/$file" ] || continue
      installed=$((installed + 1))
      [ "$(sha256sum <"$c/target/$file" | cut -d' ' -f1)" == "${original[$file]}" ] && same=$((same + 1))
    done
    # The installer's exit code is always 1; anything else is the system ending it.
    # The loader's refusals; wine defers an import the system lacks to its first call, where
    # Windows' loader refuses the file before it runs.
    if grep -q 'Bad EXE format\|failed to start\|could not load\|ShellExecuteEx failed' "$out/logs/$n.log"; then outcome=refused
    elif grep -q 'Unimplemented function' "$out/logs/$n.log"; then outcome="refused (an import the system lacks)"
    elif [ "$status" -ne 1 ]; then outcome="crash (exit $status)"
    elif [ "$same" -ne "$installed" ]; then outcome="differs ($((installed - same)) of ${#files[@]} files)"
    elif [ "$installed" -eq "${#files[@]}" ]; then outcome=clean
    elif [ "$installed" -eq 0 ]; then outcome="differs (nothing installed, and no box said why)"
    else outcome="differs ($installed of ${#files[@]} files installed, and no box said why)"
    fi
  fi
  printf '%d %s: %s -> %s (exit %d)\n' "$n" "$kind" "$what" "$outcome" "$status"
  case $outcome in
    crash*|hang*|differs*) mkdir -p "$out/bad/$n"; cp "$c/case"/* "$out/bad/$n/" ;;
  esac
}

: >"$out/cases.txt"
for n in $(seq "$cases"); do
  kind=${kinds[$(( RANDOM % ${#kinds[@]} ))]}
  run_case "$n" "$kind" | tee -a "$out/cases.txt"
done
wineserver -k 2>/dev/null || true

{
  echo "damage campaign: $cases cases, seed $seed"
  sed 's/.* -> //; s/ (exit [0-9]*)$//' "$out/cases.txt" | sed 's/^\(corrupt [0-9]*\|fatal [^(]*\|refused\|clean\|crash\|hang\|differs\).*/\1/' |
    sort | uniq -c | sort -rn
} | tee "$out/summary.txt"
! grep -qE ' -> (crash|hang|differs)' "$out/cases.txt"
