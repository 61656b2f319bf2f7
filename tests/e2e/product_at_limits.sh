#!/usr/bin/env bash
# tests/e2e/product_at_limits.sh: products at the format's limits install in bounded memory. Two
# products: one packed, its stream exactly the largest a packed block may declare, in the installer
# alone, unpacked by the ring's thread (32 files of 16 MiB and one file of about 512 MiB, far larger
# than the builder's 32 MiB window); one stored unpacked, exactly the largest DataSize can say
# (2 GiB less one byte), in the installer and 10 volumes, read by the file loop itself (64 files of
# 16 MiB and one of almost 1 GiB, the largest a file may be). Stretches of noise at the start, the
# middle and the end of the large files cross the ring's wrap. A silent installation places every
# file whole while the installer's peak resident memory (VmHWM of its process) stays at most
# 128 MiB; the builder's peak memory is shown. The product files are sparse (mostly holes); the
# scenario needs about 5.5 GB of disk for the installer stored unpacked, an installed copy and the
# large file's spool at once; with less room it says so and skips.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"

limit_kib=$((128 * 1024))
need_kib=$((5600 * 1024))
available_kib=$(df -Pk "$XARU_BUILD" | awk 'NR == 2 { print $4 }')
if [ "$available_kib" -lt "$need_kib" ]; then
  echo "$(basename "$0" .sh): skipped: $((available_kib / 1024)) MiB free, about $((need_kib / 1024)) MiB needed"
  exit 0
fi
e2e_setup
drive_c=$e2e_dir/prefix/drive_c
mib=$((1024 * 1024))
# The largest stream a packed block may declare, and the most data DataSize can say.
packed_limit=0x3FFFFFDE
stored_limit=0x7FFFFFFF
# Besides its data, an entry holds its name, its zero, three words, the checksum, the stamp and
# four empty texts.
entry_bytes() { echo $((${#1} + 45)); }

# noise FILE AT MIB: MIB MiB of noise written into FILE at byte AT.
noise() {
  head -c $(($3 * mib)) /dev/urandom | dd of="$1" bs=1M seek="$2" oflag=seek_bytes conv=notrunc status=none
}

# make_product NAME COUNT PACKING LIMIT [VOLUME-SIZE]: COUNT files of 16 MiB (3 MiB of noise at the
# start of every fourth) and data/big.bin, which fills the stream to exactly LIMIT bytes, in
# project NAME.
make_product() {
  local name=$1 count=$2 i file big=$(($4))
  install_new_project "$name"
  local files_toml=
  for i in $(seq -w 1 "$count"); do
    file=$install_project/data/f$i.bin
    mkdir -p "$(dirname "$file")"
    truncate -s $((16 * mib)) "$file"
    [ $((10#$i % 4)) = 1 ] && noise "$file" 0 3
    files_toml+=$'\n[[files]]\n'"source = \"data/f$i.bin\""$'\n'"name = \"data/f$i.bin\""$'\n'
    big=$((big - 16 * mib - $(entry_bytes "data/f$i.bin")))
  done
  big=$((big - $(entry_bytes data/big.bin)))
  truncate -s "$big" "$install_project/data/big.bin"
  noise "$install_project/data/big.bin" 0 3
  noise "$install_project/data/big.bin" $((big / 2 - 1000)) 5
  noise "$install_project/data/big.bin" $((big - 2 * mib)) 2
  files_toml+=$'\n[[files]]\nsource = "data/big.bin"\nname = "data/big.bin"\n'
  local volumes_toml=
  [ -z "${5:-}" ] || volumes_toml=$'\n[volumes]\nsize = "'"$5"$'"\n'
  cat >"$install_project/$name.toml" <<EOF_TOML
[product]
name = "Acme $name"
install_dir = "Acme $name"
options = ["automatic", "no-completion-message"]

[data]
packing = $3
$volumes_toml
$files_toml
EOF_TOML
  /usr/bin/time -f %M -o "$e2e_dir/build-$name.kib" "$XARBUILD" "$install_project/$name.toml" \
    -o "$drive_c/$name.exe" --stub "$e2e_stub" >"$e2e_dir/build-$name.log" 2>&1 ||
    e2e_abort "the build of $name failed: $(cat "$e2e_dir/build-$name.log")"
  echo "$name: peak resident memory of the builder: $(tail -n 1 "$e2e_dir/build-$name.kib") KiB"
  e2e_expect_contains "$name: the stream's size" "$(printf '%d' "$4")" "$("$XARBUILD" inspect "$drive_c/$name.exe" 2>&1)"
  [ -z "${5:-}" ] || [ -f "$drive_c/DISK3.XAR" ] || e2e_fail "$name: the build made no second volume"
}

# The installer's process: the one whose command line names it, wine's loader as it runs, in this
# scenario's prefix (other trees may run this scenario, or build an installer of the same name).
installer_peak_kib() {
  local pid hwm peak=0
  for pid in $(grep -l -a "$1\\.exe" /proc/[0-9]*/cmdline 2>/dev/null | cut -d/ -f3); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ "${hwm:-0}" -gt "$peak" ] && peak=$hwm
  done
  echo "$peak"
}

# install_within_bound NAME COUNT: installs C:\NAME.exe silently, checks its peak memory against
# the bound and every file against the product, then removes the product and what it installed.
install_within_bound() {
  local name=$1 count=$2 peak_kib=0 sample i
  install_run "$name" /a
  for _ in $(seq 3000); do
    kill -0 "$e2e_program_pid" 2>/dev/null || break
    sample=$(installer_peak_kib "$name")
    [ "$sample" -gt "$peak_kib" ] && peak_kib=$sample
    sleep 0.1
  done
  e2e_wait_exit 10
  e2e_expect_equal "$name: exit code" 1 "$e2e_exit_code"
  echo "$name: peak resident memory of the installer: $peak_kib KiB (limit $limit_kib KiB)"
  [ "$peak_kib" -gt 0 ] || e2e_fail "$name: the installer's process was never seen"
  [ "$peak_kib" -le "$limit_kib" ] || e2e_fail "$name: peak memory $peak_kib KiB is above $limit_kib KiB"
  local installed=$drive_c/Program\ Files/Acme\ $name
  for i in $(seq -w 1 "$count"); do
    cmp -s "$install_project/data/f$i.bin" "$installed/data/f$i.bin" || e2e_fail "$name: data\\f$i.bin was not installed whole"
  done
  cmp -s "$install_project/data/big.bin" "$installed/data/big.bin" || e2e_fail "$name: data\\big.bin was not installed whole"
  # No spool is left in the temporary folder.
  ! ls "$drive_c"/users/*/Temp/ZPK*.tmp >/dev/null 2>&1 || e2e_fail "$name: a spool file was left behind"
  # The installed copy and the product are the scenario's largest leftovers.
  rm -rf "$installed" "$install_project" "$drive_c/$name.exe" "$drive_c"/DISK*.XAR
}

make_product packed 32 true $packed_limit
inspect=$("$XARBUILD" inspect "$drive_c/packed.exe" 2>&1)
e2e_expect_contains "the record declares the window" "largest match distance = 2^25" "$inspect"
install_within_bound packed 32

make_product stored 64 false $stored_limit 200MB
install_within_bound stored 64
e2e_finish
