#!/usr/bin/env bash
# tests/e2e/sequence_checks.sh: the install sequence's checks before any question: an excluded
# system (message 61, silent in automatic mode), the administrator rules for a user without rights
# (77 ends, 78 lets the user go on or stop), a required master product (12 when it is not
# registered with an uninstall command, its directory for "<master>" when it is); percent signs in
# the product name and in a message without values, shown as written; and automatic mode, which
# skips the opening question, pages and directory dialog but still asks the password.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

restricted=$XARU_BUILD/run_restricted.exe
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
printf 'payload\r\n' >"$e2e_dir/a.txt"
printf 'Licence.\r\n' >"$e2e_dir/license.txt"

# project NAME [PRODUCT-LINES [PRODUCT-NAME [N=TEXT]...]]: a one-language project; the lines go into
# [product]; the product is "Acme Test" unless named; N=TEXT words message N (as e2e_messages).
project() {
  cat >"$e2e_dir/$1.toml" <<TOML
[product]
name = "${3:-Acme Test}"
$2

[pages]
license = ["license.txt"]
readme = ["license.txt"]

[[files]]
source = "a.txt"

[languages.English]
messages = $(e2e_messages E 63="E63 lead" 64="E64 lead" "${@:4}")
TOML
  e2e_build "$e2e_dir/$1.toml" "$1.exe"
}

# expect_opening NAME: the sequence got past its checks to the opening question; No ends it.
expect_opening() {
  e2e_box E65 E1 7 "$1: the opening question"
  e2e_wait_exit
}

# Excluded systems: the running one (wine pretends to be Windows XP here) refuses to install.
winecfg -v winxp </dev/null >>"$e2e_dir/winecfg.log" 2>&1
excluded=$(project excluded 'excluded_systems = ["windows-98", "windows-xp"]')
e2e_start "$excluded"
e2e_box E21 "E61 Windows XP" 1 "an excluded system is named without its service pack"
e2e_wait_exit
e2e_expect_equal "exit code after the excluded system" 1 "$e2e_exit_code"
e2e_start "$excluded" /a
e2e_wait_exit 10
e2e_expect_equal "automatic mode ends silently on an excluded system" 1 "$e2e_exit_code"
e2e_start "$(project other-systems 'excluded_systems = ["windows-98", "windows-vista"]')"
expect_opening "another system excluded"
# A message that takes no value shows its percent signs once, written doubled or not.
e2e_start "$(project percent-text '' '' '1=E1 100%% and 5%')"
e2e_box E65 "E1 100% and 5%" 7 "percent signs in a message without values"
e2e_wait_exit

# Administrator rules, for a user whose token has the Administrators group for denying only.
required=$(project admin-required 'admin = "required"')
e2e_start "$restricted" "$required"
e2e_box E21 E77 1 "rights required"
e2e_wait_exit
e2e_expect_equal "exit code without the required rights" 1 "$e2e_exit_code"
e2e_start "$required"
expect_opening "an administrator meets no rights question"
recommended=$(project admin-recommended 'admin = "recommended"')
e2e_start "$restricted" "$recommended"
e2e_box E20 E78 2 "rights recommended, Cancel"
e2e_wait_exit
e2e_start "$restricted" "$recommended"
e2e_box E20 E78 1 "rights recommended, OK"
expect_opening "OK to the rights question goes on"

# The master product: not registered, registered without an uninstall command, then registered.
master=$(project master 'master_product = "Acme Base"
install_dir = "<master>"
options = ["directory-dialog"]')
e2e_start "$master"
e2e_box E21 "E12 Acme Base" 1 "a missing master product"
e2e_wait_exit
# A percent sign in the product name shows as written, and the message keeps its value.
e2e_start "$(project percent-name 'master_product = "Acme Base"' 'Save 20% %s%n' \
  '12=E12 <product> needs %s')"
e2e_box E21 "E12 Save 20% %s%n needs Acme Base" 1 "a product name with percent signs"
e2e_wait_exit
wine reg add "$uninstall_key\\Acme Base" /v InstallLocation /d 'C:\Base Dir' /f >/dev/null 2>&1
e2e_start "$master"
e2e_box E21 "E12 Acme Base" 1 "a master product without an uninstall command"
e2e_wait_exit
wine reg add "$uninstall_key\\Acme Base" /v QuietUninstallString /d 'remove.exe' /f >/dev/null 2>&1
e2e_start "$master"
e2e_box E65 E1 6 "the master product is found"
e2e_wait_window E44 && e2e_click E44 1001
e2e_driver gone --caption E44 --timeout 5 >/dev/null
e2e_wait_window E44 && e2e_click E44 1001
e2e_wait_window E50 && e2e_click E50 1001
e2e_driver gone --caption E50 --timeout 5 >/dev/null
e2e_wait_window E50 && e2e_click E50 1001
e2e_wait_window E24 || e2e_fail "no directory dialog after the master product"
e2e_expect_equal "<master> is the master product's directory" 'C:\Base Dir' \
  "$(e2e_control_text E24 1015)"
e2e_click E24 1003
e2e_wait_exit 10
e2e_expect_equal "exit code after cancelling the directory" 1 "$e2e_exit_code"

# Automatic mode: only the password is asked; the proposed directory, or the one of /d, is made.
automatic=$(project automatic 'password = "Abc"
install_dir = "Acme Auto"
options = ["directory-dialog", "no-completion-message"]')
e2e_start "$automatic" /a
e2e_wait_window E75 || e2e_fail "automatic mode must still ask the password"
e2e_driver type Abc --caption E75 --id 1019
e2e_click E75 1001
e2e_wait_exit 60
[ -d "$e2e_dir/prefix/drive_c/Program Files/Acme Auto" ] ||
  e2e_fail "automatic mode did not create the proposed directory"
silent=$(project silent 'install_dir = "Acme Silent"
options = ["automatic", "directory-dialog", "no-completion-message"]')
# wine quotes an argument with a blank as a whole, so the /d directory here has none.
e2e_start "$silent" '/d:C:\GivenDir'
e2e_wait_exit 60
[ -d "$e2e_dir/prefix/drive_c/GivenDir" ] || e2e_fail "the automatic bit did not create the /d directory"
[ -d "$e2e_dir/prefix/drive_c/Program Files/Acme Silent" ] &&
  e2e_fail "the proposed directory was made although /d gave another"

e2e_finish
