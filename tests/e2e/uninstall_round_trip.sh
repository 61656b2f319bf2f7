#!/usr/bin/env bash
# tests/e2e/uninstall_round_trip.sh: a rich product installed on a fresh prefix and removed with
# the command line of its own uninstall entry, once silently and once through its dialogs: the
# snapshot of the machine (files with hashes, the software and class keys) is the one taken before
# the installation, the class the product took over has its old value back, and the uninstaller's
# own file and folders are gone once its process has ended. In automatic mode the font and the
# shared file go without the questions that the dialogs ask.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_uninstall.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
relative='Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Trip'
key="HKLM\\$relative"
dir='C:\Program Files\Acme Trip'
uninstaller="$dir\\Uninstall\\uninst.exe"
user=$(ls "$c/users" | grep -v -i '^public$' | head -n 1)

# What the machine had before: a class for .acmetxt with its own command, an autoexec.bat.
wine reg add 'HKEY_CLASSES_ROOT\.acmetxt' /ve /d acmetxtfile /f >/dev/null 2>&1
wine reg add 'HKEY_CLASSES_ROOT\acmetxtfile' /ve /d 'Acme text' /f >/dev/null 2>&1
wine reg add 'HKEY_CLASSES_ROOT\acmetxtfile\shell\open\command' /ve /d 'notepad.exe %1' /f >/dev/null 2>&1
printf 'REM before the product\r\n' >"$c/autoexec.bat"

install_new_project trip
install_file bin/trip.exe "trip program"
install_file docs/guide.txt "guide"
install_file docs/deep/more.txt "more"
install_file common.dll "shared library"
cp "$XARU_SOURCE/examples/demo/fonts/DejaVuSansMono-Oblique.ttf" "$install_project/trip.ttf"
convert -size 16x16 xc:navy "BMP3:$install_project/back.bmp" 2>/dev/null ||
  e2e_abort "convert could not make the background picture"
cat >"$install_project/trip.toml" <<EOF_TOML
[product]
name = "Acme Trip"
install_dir = "Acme Trip"
start_menu = "Acme\\\\Trip"
registry_key = "Acme\\\\Trip"
shared_dir = "Acme Trip Shared"
desktop_folder = "Acme Trip Folder"
options = ["uninstall", "log-always", "no-completion-message", "save-background-bitmap",
           "update-path", "uninstall-start-menu-shortcut", "ask-font-removal",
           "ask-shared-file-removal"]

[appearance]
background_bitmap = "back.bmp"
bitmap_size = 40

[uninstaller]
subdir = "Uninstall"
name = "uninst.exe"

[batches]
uninstall_1 = "echo first"
uninstall_2 = "echo second"

[[files]]
source = "bin/trip.exe"
name = "bin/trip.exe"
start_menu = "Acme Trip"

[[files]]
source = "docs/guide.txt"
name = "docs/guide.txt"

[[files]]
source = "docs/deep/more.txt"
name = "docs/deep/more.txt"

[[files]]
source = "common.dll"
kind = "shared"

[[files]]
source = "trip.ttf"
kind = "font"
caption = "Trip Mono Oblique (TrueType)"

[[shortcuts]]
target = "%InstallDir%\\\\bin\\\\trip.exe"
name = "Trip"
desktop = true

[[associations]]
extension = "acmetrip"
class = "Acme.Trip"
description = "Acme Trip Document"
verb = "open"
command = "\"%InstallDir%\\\\bin\\\\trip.exe\" \"%1\""
icon = "%InstallDir%\\\\bin\\\\trip.exe,0"

[[associations]]
extension = "acmetxt"
class = "Acme.TripText"
description = "Acme Trip Text"
command = "\"%InstallDir%\\\\bin\\\\trip.exe\" /text \"%1\""

[languages.English]
messages = $(uninstall_messages)
EOF_TOML
install_build trip
rm -f "$c/run-trip.cmd"
snapshot_take before

# install_product WHAT: installs silently and checks that the product is there.
install_product() {
  install_run trip '/a'
  e2e_wait_exit 90
  rm -f "$c/run-trip.cmd"
  install_expect_file "$1: the program" "$dir\\bin\\trip.exe"
  install_expect_file "$1: the uninstaller" "$uninstaller"
  install_expect_file "$1: the saved picture" "$dir\\Uninstall\\Installer Background.BMP"
  [ -n "$(ls "$c/users/$user/Desktop/Acme Trip Folder" 2>/dev/null | grep -i '^Trip.lnk$')" ] ||
    e2e_fail "$1: no link in the desktop folder"
  e2e_expect_equal "$1: the class of .acmetxt is taken over" Acme.TripText \
    "$(reg_value 'HKCR\.acmetxt')"
  e2e_expect_contains "$1: the PATH line" "PATH=%PATH%;" "$(tr -d '\r' <"$c/autoexec.bat")"
}

# expect_gone WHAT: the uninstaller's file and folders go once its process has ended.
expect_gone() {
  for _ in $(seq 150); do [ -e "$(install_unix "$uninstaller")" ] || break; sleep 0.2; done
  for _ in $(seq 50); do [ -e "$(install_unix "$dir")" ] || break; sleep 0.2; done
  install_expect_no_file "$1: the uninstaller's program" "$uninstaller"
  install_expect_no_file "$1: the installation folder" "$dir"
  for _ in $(seq 100); do
    ls "$c/users/$user/Temp" 2>/dev/null | grep -qi '^XARU' || break
    sleep 0.2
  done
  ls "$c/users/$user/Temp" 2>/dev/null | grep -qi '^XARU' &&
    e2e_fail "$1: the self-delete batch's folder is left in the temporary folder"
  e2e_expect_equal "$1: the .acmetxt class is back" acmetxtfile "$(reg_value 'HKCR\.acmetxt')"
  snapshot_take "$1"
  snapshot_compare "$1: the machine as before" before "$1"
}

# --- silently, with the quiet command of the entry ---
install_product silent
e2e_start "$XARU_BUILD/run_command_line.exe" "$relative" QuietUninstallString 60
e2e_wait_exit 90
e2e_expect_equal "silent: exit code" 1 "$e2e_exit_code"
reg_key_exists "$key" && e2e_fail "silent: the uninstall key is left"
expect_gone silent

# --- through its dialogs: the confirmation, then the final message ---
install_product dialogs
e2e_start "$XARU_BUILD/run_command_line.exe" "$relative" UninstallString 60
e2e_expect_equal "dialogs: the confirmation" U53 "$(e2e_box_text U55)"
e2e_shot dialogs-confirmation
e2e_click U55 6
e2e_expect_equal "dialogs: the font's question" "U56 Trip Mono Oblique (TrueType)" "$(e2e_box_text U57)"
e2e_click U57 6
e2e_expect_equal "dialogs: the shared file's question" \
  'U59 C:\Program Files\Common Files\Acme Trip Shared\common.dll' "$(e2e_box_text U35)"
e2e_click U35 6
e2e_expect_equal "dialogs: the final message" U34 "$(e2e_box_text U15)"
e2e_click U15 1
e2e_wait_exit 90
reg_key_exists "$key" && e2e_fail "dialogs: the uninstall key is left"
expect_gone dialogs

e2e_finish
