#!/usr/bin/env bash
# tests/e2e/product_at_limits.sh: a product at the format's limits installs in bounded memory: a
# packed stream of almost the largest size a packed block may declare (64 files, nearly 1 GiB, each
# at most half the builder's 32 MiB window), with stretches that do not pack, stored in the
# installer and two volumes. A silent installation places every file whole while the installer's
# peak resident memory (VmHWM of its process) stays at most 128 MiB. The product files are sparse
# (mostly holes), so the scenario needs about 1.3 GB of disk for the installed copy; with less
# room it says so and skips.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"

limit_kib=$((128 * 1024))
need_kib=$((1400 * 1024))
available_kib=$(df -Pk "$XARU_BUILD" | awk 'NR == 2 { print $4 }')
if [ "$available_kib" -lt "$need_kib" ]; then
  echo "$(basename "$0" .sh): skipped: $((available_kib / 1024)) MiB free, about $((need_kib / 1024)) MiB needed"
  exit 0
fi
e2e_setup

install_new_project limits
files_toml=
# 63 files of 16 MiB and one that fills the block up to its limit (0x3FFFFFDE bytes with the
# entries' 52 bytes each): holes, with 3 MiB of noise at the start of every fourth file.
for i in $(seq -w 0 63); do
  file=$install_project/data/f$i.bin
  mkdir -p "$(dirname "$file")"
  size=$((16 * 1024 * 1024))
  [ "$i" = 63 ] && size=16773000
  truncate -s "$size" "$file"
  [ $((10#$i % 4)) = 0 ] && head -c $((3 * 1024 * 1024)) /dev/urandom | dd of="$file" conv=notrunc status=none
  files_toml+=$'\n[[files]]\n'"source = \"data/f$i.bin\""$'\n'"name = \"data/f$i.bin\""$'\n'
done
cat >"$install_project/limits.toml" <<EOF_TOML
[product]
name = "Acme Limits"
install_dir = "Acme Limits"
options = ["automatic", "no-completion-message"]

[volumes]
size = "20MB"
$files_toml
EOF_TOML
install_build limits
drive_c=$e2e_dir/prefix/drive_c
[ -f "$drive_c/DISK3.XAR" ] || e2e_fail "the build made no second volume"
inspect=$("$XARBUILD" inspect "$drive_c/limits.exe" 2>&1)
e2e_expect_contains "the record declares the window" "largest match distance = 2^25" "$inspect"

# The installer's process: the one whose command line names it, wine's loader as it runs.
installer_peak_kib() {
  local pid hwm peak=0
  for pid in $(grep -l -a 'limits\.exe' /proc/[0-9]*/cmdline 2>/dev/null | cut -d/ -f3); do
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ "${hwm:-0}" -gt "$peak" ] && peak=$hwm
  done
  echo "$peak"
}

install_run limits /a
peak_kib=0
for _ in $(seq 2400); do
  kill -0 "$e2e_program_pid" 2>/dev/null || break
  sample=$(installer_peak_kib)
  [ "$sample" -gt "$peak_kib" ] && peak_kib=$sample
  sleep 0.1
done
e2e_wait_exit 10
e2e_expect_equal "exit code" 1 "$e2e_exit_code"
echo "peak resident memory of the installer: $peak_kib KiB (limit $limit_kib KiB)"
[ "$peak_kib" -gt 0 ] || e2e_fail "the installer's process was never seen"
[ "$peak_kib" -le "$limit_kib" ] || e2e_fail "peak memory $peak_kib KiB is above $limit_kib KiB"

installed=$drive_c/Program\ Files/Acme\ Limits
for i in $(seq -w 0 63); do
  cmp -s "$install_project/data/f$i.bin" "$installed/data/f$i.bin" || e2e_fail "data\\f$i.bin was not installed whole"
done
# The installed copy and the product are the scenario's largest leftovers.
rm -rf "$installed" "$install_project" "$drive_c"/limits.exe "$drive_c"/DISK*.XAR
e2e_finish
