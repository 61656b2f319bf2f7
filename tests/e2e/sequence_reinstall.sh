#!/usr/bin/env bash
# tests/e2e/sequence_reinstall.sh: an installer that registers itself for removal meets an earlier
# installation of its product. One whose directory is gone does not count; otherwise the reinstall
# question names the directory after message 3, or with version comparison 4 (equal), 5 (older
# installed) or 6 (newer installed); the upgrade warning 72 follows for versions below the upgrade
# base (every version when there is none); the refuse-overwrite bit ends with message 9; automatic
# mode asks nothing. A reinstallation keeps the earlier directory and asks for no other.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Test'
old='C:\Old Place'
mkdir -p "$e2e_dir/prefix/drive_c/Old Place"
printf 'payload\r\n' >"$e2e_dir/a.txt"

# project NAME PRODUCT-LINES: version 2.0, registered for removal, with the directory dialog.
project() {
  cat >"$e2e_dir/$1.toml" <<TOML
[product]
name = "Acme Test"
version = "2.0"
install_dir = "Acme Fresh"
$2

[[files]]
source = "a.txt"

[languages.English]
messages = $(e2e_messages E 63= 64=)
TOML
  e2e_build "$e2e_dir/$1.toml" "$1.exe"
}

# registered LOCATION [VERSION]: the earlier installation as the uninstall key records it.
registered() {
  wine reg add "$key" /v InstallLocation /d "$1" /f >/dev/null 2>&1
  wine reg add "$key" /v DisplayVersion /d "${2:-}" /f >/dev/null 2>&1
}

# reinstall_question INSTALLER LEAD: the question with message LEAD, answered No.
reinstall_question() {
  e2e_start "$1"
  e2e_box E65 E1 6 "opening question before the reinstall question $2"
  e2e_box E2 "E$2"$'\r\n'"$old"$'\r\n\r\n'E7 7 "the reinstall question with message $2"
  e2e_wait_exit
}

no_compare=$(project no-compare 'options = ["uninstall", "directory-dialog"]')
compare=$(project compare 'options = ["uninstall", "directory-dialog", "compare-versions"]')

# The directory of the earlier installation is gone: no reinstall, the dialog proposes the new one.
registered 'C:\Gone Place' 1.0
e2e_start "$compare"
e2e_box E65 E1 6 "opening question"
e2e_wait_window E24 || e2e_fail "a vanished installation must not be a reinstall"
e2e_expect_equal "the proposed directory" 'C:\Program Files\Acme Fresh' "$(e2e_control_text E24 1015)"
e2e_click E24 1003
e2e_wait_exit

registered "$old" 1.0
reinstall_question "$no_compare" 3
registered "$old" ''
reinstall_question "$compare" 3
registered "$old" 2.0
reinstall_question "$compare" 4
registered "$old" 1.5
reinstall_question "$compare" 5
registered "$old" 10.0
reinstall_question "$compare" 6
e2e_shot reinstall-question

# The upgrade warning: below the upgrade base it comes, Cancel ends; at the base it does not.
based=$(project upgrade-base 'upgrade_from_version = "1.8"
options = ["uninstall", "directory-dialog", "no-completion-message"]')
registered "$old" 1.5
e2e_start "$based"
e2e_box E65 E1 6 "opening question before the upgrade warning"
e2e_box E2 E3$'\r\n'"$old"$'\r\n\r\n'E7 6 "the reinstall question before the warning"
e2e_box E20 E72 2 "an upgrade from below the base is warned about"
e2e_wait_exit
registered "$old" 1.8
e2e_start "$based"
e2e_box E65 E1 6 "opening question at the base"
e2e_click E2 6
e2e_expect_status "no warning at the base, no directory dialog" 1 e2e_wait_window E20 3
e2e_expect_status "a reinstallation asks for no directory" 1 e2e_wait_window E24 1
e2e_wait_exit 60

# Without a base every upgrade of a versioned installation is warned about; OK goes on.
any=$(project upgrade-any 'options = ["uninstall", "warn-upgrade", "no-completion-message"]')
registered "$old" 5.0
e2e_start "$any"
e2e_box E65 E1 6 "opening question without an upgrade base"
e2e_click E2 6
e2e_box E20 E72 1 "any earlier version is warned about"
e2e_wait_exit 60

# Refusing to install over an earlier installation; automatic mode asks nothing and keeps its place.
e2e_start "$(project refuse 'options = ["uninstall", "refuse-overwrite"]')"
e2e_box E65 E1 6 "opening question before the refusal"
e2e_box E21 E9 1 "an installation over an earlier one is refused"
e2e_wait_exit
e2e_start "$any" /a '/d:C:\Elsewhere'
e2e_expect_status "automatic mode asks no reinstall question" 1 e2e_wait_window E2 3
e2e_wait_exit 60
e2e_expect_equal "exit code of the automatic reinstallation" 1 "$e2e_exit_code"
[ -d "$e2e_dir/prefix/drive_c/Elsewhere" ] &&
  e2e_fail "a reinstallation made the directory of /d instead of keeping the earlier one"

e2e_finish
