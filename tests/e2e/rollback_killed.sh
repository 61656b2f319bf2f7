#!/usr/bin/env bash
# tests/e2e/rollback_killed.sh: an installer ended from outside in the middle of its file loop
# leaves its journal and backups; the next start of an installer of the product undoes that run
# first and then installs (automatic mode), to the same machine as a clean installation (the
# journal of an administrator's run is in the Windows folder, none in the temporary one); the next
# start of the uninstaller of version 1, after version 2 was killed over it, puts version 1 back
# first and then removes it to the machine as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_uninstall.sh"
source "$(dirname "$0")/lib_rollback.sh"
e2e_setup

dir='C:\Program Files\Acme Kill'
count=150

version() {  # version NAME V
  rollback_product "$1" "$2" "$count"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme Kill"
version = "$2"
install_dir = "Acme Kill"
registry_key = "Acme\\\\Kill"
options = ["uninstall", "automatic", "no-completion-message"]

$(cat "$install_project/files.toml")
EOF_TOML
  install_build "$1"
}
version v1 1.0
version v2 2.0
rm -f "$rollback_c"/run-*.cmd

# kill_in_loop NAME WAIT-DIR WAIT-COUNT: runs the installer NAME while the held files make its
# loop wait, and ends it from outside once WAIT-COUNT files are in WAIT-DIR (a Linux glob count).
kill_in_loop() {
  rollback_hold_product "$dir"
  install_run "$1" ''
  for _ in $(seq 600); do [ "$(eval "$2" | wc -l)" -ge "$3" ] && break; sleep 0.1; done
  wine taskkill /f /im "$1.exe" >>"$e2e_dir/program.log" 2>&1
  e2e_wait_exit 30
  rollback_release
  rm -f "$rollback_c/run-$1.cmd"
  [ -n "$(rollback_journals)" ] || e2e_fail "$1: the killed run left no journal"
  # The installer runs with the Administrators' rights: its journal is out of the user's reach.
  e2e_expect_equal "$1: no journal in the temporary folder" "" "$(rollback_journals temp)"
  [ -n "$(rollback_journals windows)" ] || e2e_fail "$1: the journal is not in the Windows folder"
}

# The files the loop waits at are there before each installation of version 1, with its bytes.
place_held() {
  mkdir -p "$(install_unix "$dir")/held"
  for file in "${rollback_held[@]}"; do printf '1.0 held\r\n' >"$(install_unix "$dir\\$file")"; done
}

# A clean installation of version 1, then its removal: the machine to compare with. Two runs
# differ in their logs and install dates only.
undated() {
  grep -v -i 'install\.log' "$e2e_dir/snapshot-$1.files" >"$e2e_dir/snapshot-$1-undated.files"
  grep -v '^"InstallDate"=' "$e2e_dir/snapshot-$1.reg" >"$e2e_dir/snapshot-$1-undated.reg"
}
snapshot_take empty
place_held
install_run v1 ''
e2e_wait_exit 90
snapshot_take clean
uninstall_quietly 'Acme Kill'
uninstall_wait_gone "$dir" || e2e_fail "the uninstaller left $dir"

# --- a fresh installation killed, then started again ---
place_held
kill_in_loop v1 "ls '$(install_unix "$dir")/bin' 2>/dev/null" "$count"
install_run v1 ''
e2e_wait_exit 90
rm -f "$rollback_c/run-v1.cmd"
e2e_expect_equal "fresh: the journal is gone" "" "$(rollback_journals)"
snapshot_take again
undated clean
undated again
snapshot_compare "fresh: as a clean installation" clean-undated again-undated

# --- version 2 killed over version 1, then version 1's uninstaller ---
rollback_listing v1 "$(install_unix "$dir")"
kill_in_loop v2 "find '$(install_unix "$dir")/bin' -name '*.xaru-old' 2>/dev/null" "$count"
[ -n "$(find "$(install_unix "$dir")" -name '*.xaru-old')" ] ||
  e2e_fail "upgrade: the killed run left no backups"
rollback_listing killed "$(install_unix "$dir")"
cmp -s "$e2e_dir/listing-v1" "$e2e_dir/listing-killed" &&
  e2e_fail "upgrade: the kill came before version 2 changed anything"
uninstall_quietly 'Acme Kill'
uninstall_wait_gone "$dir" || e2e_fail "upgrade: the uninstaller left $dir"
e2e_expect_equal "upgrade: the journal is gone" "" "$(rollback_journals)"
snapshot_take removed
snapshot_compare "upgrade: the machine as before version 1" empty removed

e2e_finish
