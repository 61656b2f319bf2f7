#!/usr/bin/env bash
# tests/e2e/rollback_registrations.sh: what an undone run changed besides files and its own
# registry values. A product with a COM server and a type library in the system folder, a desktop
# folder with its icon, the Users' rights on its folder, its PATH line in autoexec.bat, a file in a
# folder where nothing can be created (written in place) and a file held open (its replacement left
# for the restart) is
# cancelled in its post-installation batch, after every registration:
# - into folders that were there before (the desktop folder with a Desktop.ini of another's): the
#   server's and the library's registrations are gone, Desktop.ini, the attribute bits and the access
#   lists that wine keeps are as before, the in-place file has its old bytes in the same file, no
#   restart entry of the run is left, and the machine equals its snapshot;
# - over the same product installed: the restored server and library are registered again;
# - the same under Windows 98, where the held file's replacement waits in wininit.ini: the undo
#   takes it out of there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_ui.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_rollback.sh"
e2e_setup

c=$rollback_c
dir='C:\Program Files\Acme Reg'
sys='C:\windows\system32'
user=$(basename "$(find "$c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)")
folder="C:\\users\\$user\\Desktop\\Acme Reg Folder"
server_key='HKCU\Software\Xaru Tests\COM\com_server.dll'
library_key='HKCR\TypeLib\{6D1E7C2A-3B49-4F0E-9A51-58C0B1D2E3F4}\2.3\0\win32'
pending_key='HKLM\System\CurrentControlSet\Control\Session Manager'

install_new_project reg
cp "$XARU_BUILD/com_server.dll" "$install_project/com_server.dll"
cp "$XARU_BUILD/test_library.tlb" "$install_project/test_library.tlb"
cp "$XARU_SOURCE/resources/xaru.ico" "$install_project/folder.ico"
install_file app.txt "new app"
install_file held.txt "new held"
install_file tool.txt "new tool"
cat >"$install_project/reg.toml" <<EOF_TOML
[product]
name = "Acme Reg"
install_dir = "Acme Reg"
registry_key = "Acme\\\\Reg"
desktop_folder = "Acme Reg Folder"
desktop_folder_icon = "folder.ico"
options = ["uninstall", "log-always", "no-opening-question", "no-completion-message",
           "no-reinstall-question", "grant-users-rights", "replace-new-files-on-restart",
           "update-path"]

[[files]]
source = "com_server.dll"
kind = "system-com-server"

[[files]]
source = "test_library.tlb"
kind = "system-type-library"

[[files]]
source = "tool.txt"

[[files]]
source = "app.txt"
name = "fixed/app.txt"

[[files]]
source = "held.txt"

[[shortcuts]]
target = "%InstallDir%\\\\tool.txt"
name = "Acme Reg Tool"
desktop = true

[batches]
post_install = '''echo started> C:\\batch-started
:wait
if exist C:\\batch-wait goto wait'''

[languages.English]
messages = $(e2e_messages R 63= 64=)
EOF_TOML
install_build reg
rm -f "$c/run-reg.cmd"

# The folders as another program left them: the installation folder with a file in place and a
# file that will be held; the desktop folder with a Desktop.ini of its own.
mkdir -p "$(install_unix "$dir")/fixed" "$(install_unix "$folder")"
printf 'old app\r\n' >"$(install_unix "$dir\\fixed\\app.txt")"
printf 'old held\r\n' >"$(install_unix "$dir\\held.txt")"
printf '[.ShellClassInfo]\r\nInfoTip=Not the product\r\n[Other]\r\nx=1\r\n' >"$(install_unix "$folder\\Desktop.ini")"
ln "$(install_unix "$dir\\fixed\\app.txt")" "$c/app-link.txt"
printf '@echo off\r\nSET PATH=C:\\OTHER\r\n' >"$c/autoexec.bat"

# metadata NAME: what Windows shows of the attribute bits and access lists of the folders and the
# file the run changes in place, into $e2e_dir/metadata-NAME.
metadata() {
  wine "$XARU_BUILD/access_list.exe" "$dir" "$folder" "$folder\\Desktop.ini" </dev/null 2>/dev/null |
    tr -d '\r' >"$e2e_dir/metadata-$1"
}
restart_entries() {
  wine reg query "$pending_key" /v PendingFileRenameOperations </dev/null 2>/dev/null | tr -d '\r' | grep -i pending
}

# Where nothing may be created in fixed\ the file is written in place; without chattr the ordinary
# replacement serves and only the in-place part is not shown.
in_place=
if chattr +i "$(install_unix "$dir")/fixed" 2>/dev/null; then
  if touch "$(install_unix "$dir")/fixed/probe" 2>/dev/null; then
    rm -f "$(install_unix "$dir")/fixed/probe"
  else
    in_place=1
  fi
  chattr -i "$(install_unix "$dir")/fixed"
fi
[ -n "$in_place" ] || echo "NOTE: chattr +i is not permitted here: the in-place case is not shown"
lock_fixed() { [ -n "$in_place" ] && chattr +i "$(install_unix "$dir")/fixed"; }
unlock_fixed() { [ -n "$in_place" ] && chattr -i "$(install_unix "$dir")/fixed"; }

# cancel_in_batch WHAT: runs the installer, waits for its post-installation batch, cancels and
# answers Yes.
cancel_in_batch() {
  printf 'wait' >"$c/batch-wait"
  lock_fixed
  install_run reg ''
  install_wait_file 'C:\batch-started' 90 || e2e_fail "$1: the batch did not start"
  e2e_expect_equal "$1: the server registered itself" "$sys\\com_server.dll" "$(reg_value "$server_key" Registered)"
  reg_has_value "$library_key" || e2e_fail "$1: the type library is not registered"
  { restart_entries; cat "$c/windows/wininit.ini" 2>/dev/null; } >"$e2e_dir/restart-during-$1"
  metadata "during-$1"
  cp "$c/autoexec.bat" "$e2e_dir/autoexec-during-$1"
  cp "$c"/windows/XARU-RUN-*/journal.txt "$e2e_dir/journal-$1" 2>/dev/null
  e2e_click R54 1003
  e2e_expect_equal "$1: the abort question" R28 "$(e2e_box_text R20)"
  e2e_click R20 6
  e2e_wait_exit 90
  unlock_fixed
  rm -f "$c/batch-wait" "$c/batch-started" "$c/run-reg.cmd"
  e2e_expect_equal "$1: no journal is left" "" "$(rollback_journals)"
}

# --- into folders of another's: the machine as before ---
snapshot_take before
metadata before
restart_entries >"$e2e_dir/restart-before"
rollback_hold "$dir\\held.txt"
cancel_in_batch fresh
rollback_release
snapshot_take fresh
snapshot_compare "fresh: the machine as before" before fresh
metadata fresh
diff "$e2e_dir/metadata-before" "$e2e_dir/metadata-fresh" ||
  e2e_fail "fresh: attribute bits or access lists differ from before"
reg_has_value "$server_key" Registered && e2e_fail "fresh: the server's registration is left"
reg_has_value "$library_key" && e2e_fail "fresh: the type library's registration is left"
e2e_expect_equal "fresh: Desktop.ini as before" \
  $'[.ShellClassInfo]\nInfoTip=Not the product\n[Other]\nx=1' "$(install_text "$folder\\Desktop.ini")"
e2e_expect_equal "fresh: the in-place file has its old bytes" "old app" "$(install_text "$dir\\fixed\\app.txt")"
e2e_expect_equal "fresh: in the same file (its link sees them)" "old app" "$(tr -d '\r' <"$c/app-link.txt")"
grep -qi 'PATH=%PATH%;' "$e2e_dir/autoexec-during-fresh" || e2e_fail "fresh: the run did not add its PATH line"
restart_entries >"$e2e_dir/restart-fresh"
diff "$e2e_dir/restart-before" "$e2e_dir/restart-fresh" ||
  e2e_fail "fresh: the restart entries differ from before"

# --- over the product installed: its server and library registered again ---
lock_fixed
install_run reg '/a'
e2e_wait_exit 90
unlock_fixed
rm -f "$c/batch-started" "$c/run-reg.cmd"
e2e_expect_equal "installed: the in-place file" "new app" "$(install_text "$dir\\fixed\\app.txt")"
snapshot_take installed
cancel_in_batch upgrade
snapshot_take upgrade
snapshot_compare "upgrade: the machine as the installed product left it" installed upgrade
e2e_expect_equal "upgrade: the server is registered again" "$sys\\com_server.dll" "$(reg_value "$server_key" Registered)"
e2e_expect_equal "upgrade: the type library is registered again" "$sys\\test_library.tlb" "$(reg_value "$library_key")"

# --- Windows 98: the held file's replacement waits in wininit.ini, and goes from there ---
winecfg -v win98 </dev/null >>"$e2e_dir/winecfg.log" 2>&1 || e2e_fail "winecfg -v win98"
cp -p "$c/windows/wininit.ini" "$e2e_dir/wininit-before" 2>/dev/null || : >"$e2e_dir/wininit-before"
rollback_hold "$dir\\held.txt"
cancel_in_batch win98
rollback_release
grep -qi 'held.txt=' "$e2e_dir/restart-during-win98" ||
  e2e_fail "win98: the held file's replacement was not in wininit.ini during the run"
diff <(tr -d '\r' <"$e2e_dir/wininit-before") <(tr -d '\r' <"$c/windows/wininit.ini" 2>/dev/null) ||
  e2e_fail "win98: wininit.ini differs from before"
e2e_expect_equal "win98: the server is registered again" "$sys\\com_server.dll" "$(reg_value "$server_key" Registered)"

e2e_finish
