#!/usr/bin/env bash
# tests/e2e/ui_dialogs.sh: the dialogs of an installer with one language, walked through as a user
# would: the opening question, the password (its OK button enabled only by the exact text), the
# licence pages (message 63 first) and read-me pages (a blank message 64 passed over), each with the
# archive's texts in the right controls and "<product>" and "<os>" replaced, then the directory
# dialog with its folder picker; the edited directory is the one created. A refused page ends the
# installer.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

printf 'payload\r\n' >"$e2e_dir/a.txt"
printf 'Licence of <PRODUCT>.\r\n' >"$e2e_dir/license.txt"
printf '  \r\n' >"$e2e_dir/blank.txt"
printf 'Read <product> in <OS>.\r\n' >"$e2e_dir/readme.txt"
cat >"$e2e_dir/dialogs.toml" <<TOML
[product]
name = "Acme Test"
install_dir = "Acme Test"
password = "Abc"
options = ["directory-dialog", "no-completion-message"]

[pages]
license = ["license.txt", "blank.txt"]
readme = ["readme.txt"]

[[files]]
source = "a.txt"

[languages.English]
messages = $(e2e_messages E 63="E63 licence lead" 64="")
TOML
installer=$(e2e_build "$e2e_dir/dialogs.toml" dialogs.exe)

e2e_start "$installer"
e2e_wait_window E65 || e2e_fail "no opening question"
e2e_shot opening-question
e2e_expect_painted "the opening question shot" opening-question E65
e2e_box E65 E1 6 "the opening question"

e2e_wait_window E75 || e2e_fail "no password dialog"
e2e_expect_controls "password dialog" E75 1009=E76 1001=OK 1003=E49
e2e_shot password
e2e_expect_painted "the password shot" password E75
for typed in "" abc Ab Abcd " Abc"; do
  e2e_driver type "$typed" --caption E75 --id 1019
  e2e_expect_equal "OK stays disabled for '$typed'" enabled=0 \
    "$(e2e_driver enabled --caption E75 --id 1001)"
done
e2e_driver type Abc --caption E75 --id 1019
e2e_expect_equal "OK is enabled for the exact password" enabled=1 \
  "$(e2e_driver enabled --caption E75 --id 1001)"
e2e_click E75 1001

e2e_wait_window E44 || e2e_fail "no licence page"
e2e_expect_controls "the first licence page: message 63" E44 1009=E47 1001=E45 1003=E46 \
  "1005=E63 licence lead"
e2e_shot license-lead
e2e_expect_painted "the license lead shot" license-lead E44
e2e_click E44 1001
e2e_driver gone --caption E44 --timeout 5 >/dev/null
e2e_wait_window E44 || e2e_fail "no second licence page"
e2e_expect_contains "the licence file with the product named" "Licence of Acme Test." \
  "$(e2e_control_text E44 1005)"
e2e_shot license-file
e2e_expect_painted "the license file shot" license-file E44
e2e_click E44 1001

# The blank licence page and the blank message 64 are passed over: the read-me file comes next.
e2e_wait_window E50 || e2e_fail "no read-me page"
e2e_expect_controls "read-me page" E50 1009=E51 1001=E48 1003=E49
e2e_expect_contains "the read-me file with product and Windows directory" \
  'Read Acme Test in C:\windows.' "$(e2e_control_text E50 1005)"
e2e_shot readme
e2e_expect_painted "the readme shot" readme E50
e2e_click E50 1001

e2e_wait_window E24 || e2e_fail "no directory dialog"
e2e_expect_controls "directory dialog" E24 1009=E11 '1015=C:\Program Files\Acme Test' 1001=E48 \
  1003=E49 1013=E52
e2e_shot directory
e2e_expect_painted "the directory shot" directory E24
# The folder picker opens on the edited directory and hands back the one chosen.
e2e_driver type 'C:\windows' --caption E24 --id 1015
e2e_click E24 1013
picker=$(e2e_driver wait --class '#32770' --caption 'Browse for Folder' --timeout 10)
e2e_expect_contains "the folder picker" "caption=Browse for Folder" "$picker"
e2e_expect_contains "the picker's title is message 11" "text=E11" \
  "$(e2e_driver dump --caption 'Browse for Folder')"
e2e_shot folder-picker
e2e_expect_painted "the folder picker shot" folder-picker 'Browse for Folder'
e2e_click 'Browse for Folder' 1
e2e_driver gone --caption 'Browse for Folder' --timeout 5 >/dev/null
e2e_expect_equal "the picked folder is in the edit field" 'C:\windows' "$(e2e_control_text E24 1015)"
chosen='C:\Chosen Place\Sub Dir'
e2e_driver type "$chosen" --caption E24 --id 1015
e2e_click E24 1001
e2e_wait_exit 60
e2e_expect_equal "exit code" 1 "$e2e_exit_code"
[ -f "$e2e_dir/prefix/drive_c/Chosen Place/Sub Dir/a.txt" ] ||
  e2e_fail "the product was not installed in the edited directory"
[ -z "$(ls "$e2e_dir/prefix/drive_c/Chosen Place/Sub Dir" | grep -i '\.tmp$')" ] ||
  e2e_fail "the trial file of the directory check stayed"

# Refusing the licence ends the installer before any directory is asked for.
e2e_start "$installer"
e2e_box E65 E1 6 "the opening question again"
e2e_driver type Abc --caption E75 --id 1019
e2e_click E75 1001
e2e_wait_window E44 || e2e_fail "no licence page the second time"
e2e_click E44 1003
e2e_wait_exit 10
e2e_expect_equal "exit code after refusing the licence" 1 "$e2e_exit_code"

e2e_finish
