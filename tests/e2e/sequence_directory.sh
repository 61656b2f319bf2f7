#!/usr/bin/env bash
# tests/e2e/sequence_directory.sh: the directory dialog loop, fed one entry after another until a
# directory passes: a blank entry, a relative path (14), a network path with the archive refusing
# them (66), a missing drive (16), a drive root (17), the program-files directory itself (18), too
# little free space on a small drive (19: No asks again, Yes goes on), the confirmation of an
# existing (22) or new (23) directory, a directory that cannot be created (25), one that cannot be
# written to (73), and finally a new directory, which is created. The two small drives are tmpfs
# mounts mapped to wine drive letters; without the right to mount, their checks are skipped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
# Small drives left mounted by a run that was killed would keep the scenario folder from going.
umount -l "$e2e_dir/small" "$e2e_dir/locked" 2>/dev/null
e2e_setup

drive_c=$e2e_dir/prefix/drive_c
small=$e2e_dir/small
locked=$e2e_dir/locked
mkdir -p "$small" "$locked" "$drive_c/Existing"
printf 'not a directory\r\n' >"$drive_c/afile"
mounted=
if mount -t tmpfs -o size=1m tmpfs "$small" 2>/dev/null; then
  mounted=1
  mount -t tmpfs -o size=1m tmpfs "$locked" && mkdir "$locked/Locked" &&
    mount -o remount,ro "$locked" || e2e_fail "could not make the read-only drive"
  ln -s "$small" "$e2e_dir/prefix/dosdevices/s:"
  ln -s "$locked" "$e2e_dir/prefix/dosdevices/r:"
else
  echo "note: no right to mount a small filesystem; the free-space and unwritable checks are skipped"
fi
cleanup() {
  e2e_teardown
  [ -n "$mounted" ] && umount -l "$small" "$locked" 2>/dev/null
  return 0
}
trap cleanup EXIT

head -c 2000000 /dev/zero >"$e2e_dir/big.bin"
cat >"$e2e_dir/directory.toml" <<TOML
[product]
name = "Acme Test"
install_dir = "Acme Test"
options = ["directory-dialog", "refuse-network-directories", "confirm-directory",
           "no-completion-message"]

[[files]]
source = "big.bin"

[languages.English]
messages = $(e2e_messages E 63= 64=)
TOML
installer=$(e2e_build "$e2e_dir/directory.toml" directory.exe)

# enter TEXT: waits for the directory dialog (not a box of the same caption), types, confirms.
enter() {
  for _ in $(seq 100); do
    e2e_driver text --caption E24 --id 1015 --timeout 1 >/dev/null 2>&1 && break
    sleep 0.1
  done
  e2e_driver type "$1" --caption E24 --id 1015 || e2e_fail "no directory dialog for '$1'"
  e2e_click E24 1001
}

e2e_start "$installer"
e2e_box E65 E1 6 "the opening question"
enter '   '
e2e_expect_status "a blank entry shows no box" 1 e2e_wait_window E21 2
enter 'relative'
e2e_box E21 $'E14\r\nrelative' 1 "a relative path"
enter '\\server\share'
e2e_box E21 E66 1 "a network path"
enter 'Q:\Acme'
e2e_box E21 'E16 Q' 1 "a missing drive"
enter 'C:\'
e2e_box E21 E17 1 "a drive root"
enter 'C:\Program Files\'
e2e_box E21 'E18 C:\Program Files' 1 "the program-files directory itself"
if [ -n "$mounted" ]; then
  enter 'S:\Acme'
  e2e_wait_window E20 && sleep 0.3
  e2e_shot free-space-question
  e2e_box E20 'E19 1.91 MB S 1.00 MB' 7 "too little space, No"
  enter 'S:\Acme'
  e2e_box E20 'E19 1.91 MB S 1.00 MB' 6 "too little space, Yes"
  e2e_box E24 'E23 S:\Acme' 7 "the new directory on the small drive, not confirmed"
fi
enter '  C:\Existing  '
e2e_box E24 'E22 C:\Existing' 7 "an existing directory, trimmed, not confirmed"
enter 'C:\afile\sub'
e2e_box E24 'E23 C:\afile\sub' 6 "a directory below a file, confirmed"
text=$(e2e_box_text E21)
e2e_expect_contains "the directory cannot be created" $'E25\r\nC:\\afile\\sub\r\n\r\n' "$text"
[ "${#text}" -gt 24 ] || e2e_fail "the creation failure gives no system reason"
e2e_click E21 1
if [ -n "$mounted" ]; then
  enter 'R:\Locked'
  e2e_box E20 'E19 1.91 MB R 1.00 MB' 6 "the read-only drive is small too"
  e2e_box E24 'E22 R:\Locked' 6 "a directory on a read-only drive, confirmed"
  e2e_box E21 'E73 R:\Locked' 1 "a directory that cannot be written to"
fi
enter 'C:\New Dir\Sub'
e2e_box E24 'E23 C:\New Dir\Sub' 6 "a new directory, confirmed"
e2e_wait_exit 60
e2e_expect_equal "exit code" 1 "$e2e_exit_code"
[ -d "$drive_c/New Dir/Sub" ] || e2e_fail "the accepted directory was not created"
[ -d "$drive_c/afile" ] && e2e_fail "the file was replaced by a directory"
[ -z "$(ls -A "$drive_c/Existing")" ] || e2e_fail "an unconfirmed directory was written to"

e2e_finish
