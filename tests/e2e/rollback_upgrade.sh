#!/usr/bin/env bash
# tests/e2e/rollback_upgrade.sh: version 2 of a product cancelled in the middle of its file loop
# over an installed version 1 (shortcuts, registry key, association): every version 1 file is back
# byte for byte with its time and mode, no version 2 file is left, the registry and the uninstall
# entry are version 1's, and version 1 then uninstalls to the machine as it was before it. The same
# after a cancel that comes once every registration is made (in the post-installation batch). A
# replaced file that another program holds when the undo comes is put back at the next restart and
# named in a box.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_ui.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_uninstall.sh"
source "$(dirname "$0")/lib_rollback.sh"
e2e_setup

dir='C:\Program Files\Acme Up'
count=150

# version NAME V EXTRA-FILES-TOML: the product at version V.
version() {
  rollback_product "$1" "$2" "$count"
  install_file gone.txt "only in v1"
  install_file new.txt "new in v2"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme Up"
version = "$2"
install_dir = "Acme Up"
registry_key = "Acme\\\\Up"
options = ["uninstall", "log-always", "no-opening-question", "no-completion-message",
           "no-reinstall-question"]

[[shortcuts]]
target = "%InstallDir%\\\\bin\\\\f0.txt"
name = "Acme Up"
desktop = true

[[associations]]
extension = "acmeup"
class = "Acme.Up"
description = "Acme Up Document"
command = "notepad.exe \"%1\""

[languages.English]
messages = $(e2e_messages R 63= 64=)

$(cat "$install_project/files.toml")
$3
EOF_TOML
  install_build "$1"
}

version v1 1.0 $'[[files]]\nsource = "gone.txt"'
version v2 2.0 $'[[files]]\nsource = "new.txt"'
# Version 2 again, with another association, and a post-installation batch that waits until the
# scenario lets it go: a cancel there comes after every registration.
version v3 2.0 "$(cat <<'EOF_MORE'
[[files]]
source = "new.txt"

[[associations]]
extension = "acmeup3"
class = "Acme.Up3"
command = "notepad.exe \"%1\""

[batches]
post_install = '''echo started> C:\batch-started
:wait
if exist C:\batch-wait goto wait'''
EOF_MORE
)"
rm -f "$rollback_c"/run-*.cmd
snapshot_take empty

# install_v1 WHAT: version 1, silently; then the snapshot and listing WHAT of it.
install_v1() {
  install_run v1 '/a'
  e2e_wait_exit 90
  rm -f "$rollback_c/run-v1.cmd"
  install_expect_file "$1: version 1 is installed" "$dir\\gone.txt"
  snapshot_take "$1"
  rollback_listing "$1" "$(install_unix "$dir")"
}

# cancel_v2 WHAT [HOLD-AT-QUESTION]: version 2, cancelled while the loop waits at the held files,
# once every early file has its backup in the staging folder; with HOLD-AT-QUESTION that file is
# held open (from before the undo) until rollback_release.
backups() { rollback_backups "$(install_unix "$dir")/$1" | wc -l; }
cancel_v2() {
  rollback_hold_product "$dir"
  install_run v2 ''
  for _ in $(seq 600); do [ "$(backups bin)" -ge "$count" ] && break; sleep 0.1; done
  e2e_click R54 1003
  e2e_expect_equal "$1: the abort question" R28 "$(e2e_box_text R20)"
  local late
  late=$(backups late)
  [ "$(backups bin)" -eq "$count" ] && [ "$late" -lt "$count" ] ||
    e2e_fail "$1: the cancel did not come in the middle of the loop ($late late files replaced)"
  rollback_release
  [ -n "${2:-}" ] && rollback_hold "$2"
  e2e_click R20 6
}

# --- cancelled: version 1 as it was, then uninstalled ---
install_v1 v1
cancel_v2 upgrade
e2e_wait_exit 90
rm -f "$rollback_c/run-v2.cmd"
rollback_listing upgrade "$(install_unix "$dir")"
diff "$e2e_dir/listing-v1" "$e2e_dir/listing-upgrade" >"$e2e_dir/listing.diff" ||
  { e2e_fail "upgrade: the files differ from version 1's (times, modes, bytes)"; head -n 20 "$e2e_dir/listing.diff"; }
snapshot_take upgrade
snapshot_compare "upgrade: the machine as version 1 left it" v1 upgrade
e2e_expect_equal "upgrade: the entry is version 1's" 1.0 \
  "$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Up' DisplayVersion)"
e2e_expect_equal "upgrade: no journal is left" "" "$(rollback_journals)"
uninstall_quietly 'Acme Up'
uninstall_wait_gone "$dir" || e2e_fail "upgrade: the uninstaller left $dir"
snapshot_take removed
snapshot_compare "upgrade: version 1 then uninstalls cleanly" empty removed

# --- cancelled after its registrations: the entry, keys, association and links are version 1's ---
install_v1 v1-again
printf 'wait' >"$rollback_c/batch-wait"
install_run v3 ''
install_wait_file 'C:\batch-started' 90 || e2e_fail "registrations: the batch did not start"
e2e_expect_equal "registrations: the second association is there" Acme.Up3 \
  "$(reg_value 'HKCR\.acmeup3')"
e2e_click R54 1003
e2e_expect_equal "registrations: the abort question" R28 "$(e2e_box_text R20)"
e2e_click R20 6
e2e_wait_exit 90
rm -f "$rollback_c/batch-wait" "$rollback_c/batch-started" "$rollback_c/run-v3.cmd"
rollback_listing registrations "$(install_unix "$dir")"
diff "$e2e_dir/listing-v1-again" "$e2e_dir/listing-registrations" >"$e2e_dir/listing.diff" ||
  { e2e_fail "registrations: the files differ from version 1's"; head -n 20 "$e2e_dir/listing.diff"; }
snapshot_take registrations
snapshot_compare "registrations: the machine as version 1 left it" v1-again registrations

# --- a replaced file held when the undo comes: put back at the restart, named in a box ---
cancel_v2 held "$dir\\bin\\f0.txt"
# The abort question (of the same caption) goes first.
for _ in $(seq 50); do
  box=$(e2e_box_text R20)
  [[ "$box" == *restarts* ]] && break
  sleep 0.2
done
e2e_expect_contains "held: the box names the file" \
  $'Windows restarts:\r\n\r\n'"$dir\\bin\\f0.txt" "$box"
e2e_shot held-box
e2e_click R20 1
e2e_wait_exit 90
rollback_release
e2e_expect_contains "held: the backup goes back at the restart" "f0.txt.xaru-old" \
  "$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
       /v PendingFileRenameOperations 2>/dev/null | tr -d '\r')"
e2e_expect_equal "held: the other files are version 1's" "1.0 early 1" \
  "$(install_text "$dir\\bin\\f1.txt")"

e2e_finish
