#!/usr/bin/env bash
# tests/e2e/file_full_disk.sh: an installation onto a drive that fills up (a wine drive letter on a
# 1 MiB tmpfs). The file that replaces an existing one and does not fit leaves the old file exactly
# as it was and no temporary file; a new file that does not fit is not left half-written; both
# are reported in the log, a file that fits is placed, and /r is not started after the errors.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c
small=$e2e_dir/small
mkdir -p "$small" "$c/markers"
if ! mount -t tmpfs -o size=1m xaru-full-disk "$small" 2>"$e2e_dir/mount.log"; then
  echo "the full-disk scenario needs a tmpfs mount, not permitted here: $(cat "$e2e_dir/mount.log")"
  e2e_finish
fi
trap 'e2e_teardown; umount -l "$small"' EXIT
ln -s "$small" "$e2e_dir/prefix/dosdevices/s:"

mkdir -p "$small/App"
head -c 200000 /dev/urandom >"$small/App/big.bin"
cp "$small/App/big.bin" "$e2e_dir/old-big.bin"

install_new_project full
head -c 2000000 /dev/urandom >"$install_project/big.bin"
head -c 600000 /dev/urandom >"$install_project/fits.bin"
head -c 700000 /dev/urandom >"$install_project/huge.bin"
cat >"$install_project/full.toml" <<'EOF_TOML'
[product]
name = "Full Disk Test"
options = ["no-completion-message"]

[[files]]
source = "big.bin"

[[files]]
source = "fits.bin"

[[files]]
source = "huge.bin"
EOF_TOML
install_build full
install_run full '/a /d:"S:\App" /r:"cmd.exe /c echo ran>C:\markers\r.txt"'
e2e_wait_exit 120

cmp -s "$e2e_dir/old-big.bin" "$small/App/big.bin" ||
  e2e_fail "the file that did not fit changed the file it was to replace"
cmp -s "$install_project/fits.bin" "$small/App/fits.bin" ||
  e2e_fail "the file that fits is not placed"
[ -e "$small/App/huge.bin" ] && e2e_fail "a new file that did not fit was left on the drive"
leftovers=$(ls "$small/App" | grep -i '^zpk')
[ -z "$leftovers" ] || e2e_fail "temporary files were left on the drive: $leftovers"
log=$(tr -d '\r' <"$small/App/Install.LOG" 2>/dev/null)
e2e_expect_contains "the replaced file is reported" $'\nCould not create S:\\App\\big.bin\n' "$log"
e2e_expect_contains "the new file is reported" $'\nCould not create S:\\App\\huge.bin\n' "$log"
grep -q 'fits.bin' <<<"$log" && e2e_fail "the placed file is reported"
sleep 1
install_expect_no_file "/r is not started after errors" 'C:\markers\r.txt'
df -k "$small" | tail -1
echo "$log"

e2e_finish
