#!/usr/bin/env bash
# tests/e2e/actions_path_rights.sh: the PATH line on the boot drive's autoexec.bat (created when
# missing, the short form of a directory with blanks, not added twice, appended after a last line
# without its line end, also with wine pretending to be Windows 98) and the rights of the Users
# group on the installation and shared directories, granted and failed, in the log.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c

# project NAME DIRECTORY OPTIONS [PRODUCT-LINES]
project() {
  install_new_project "$1"
  install_file a.txt "payload"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme $1"
install_dir = '$2'
options = [$3]
${4:-}

[[files]]
source = "a.txt"
EOF_TOML
  install_build "$1"
}

# short_line TEXT: the PATH line in TEXT, when its directory has the 8.3 form (no blank, each part at
# most eight characters and an extension); wine's cmd gives no complete short form to compare with.
short_line() {
  grep -aoE 'PATH=%PATH%;[A-Z]:(\\[A-Z0-9~_!#$&-]{1,8}(\.[A-Z0-9~_]{1,3})?)+' <<<"$1" | head -n 1
}

# --- a missing autoexec.bat, a directory with blanks, rights on both directories ---
rm -f "$c/autoexec.bat"
project rights 'Acme Path Rights' '"uninstall", "update-path", "grant-users-rights", "log-always", "no-completion-message"' \
  'shared_dir = "Acme Rights Shared"'
install_run rights '/a'
e2e_wait_exit 60
dir='C:\Program Files\Acme Path Rights'
line=$(short_line "$(cat "$c/autoexec.bat")")
[[ "$line" == 'PATH=%PATH%;C:\PROG'* ]] || e2e_fail "no PATH line with a short directory: $(cat "$c/autoexec.bat")"
e2e_expect_equal "a missing autoexec.bat: an empty line, then the short form" \
  "$(printf '\r\n%s\r\n' "$line" | od -An -c)" "$(od -An -c <"$c/autoexec.bat")"
log=$(install_text "$dir\\Install.LOG")
e2e_expect_contains "the installation directory's rights in the log" \
  "Granting rights to directory \"$dir\"...OK" "$log"
e2e_expect_contains "the shared directory's rights in the log" \
  'Granting rights to directory "C:\Program Files\Common Files\Acme Rights Shared"...OK' "$log"

# --- installed again: the line is there, nothing is written ---
before=$(od -An -c <"$c/autoexec.bat")
install_run rights '/a'
e2e_wait_exit 60
e2e_expect_equal "the line already there: autoexec.bat unchanged" "$before" "$(od -An -c <"$c/autoexec.bat")"

# --- a grant that fails: the shared path names a file, so there is no directory to grant ---
printf 'not a directory' >"$c/Blocked"
project blocked 'C:\Blocked Install' '"uninstall", "grant-users-rights", "log-always", "no-completion-message"' \
  "shared_dir = 'C:\\Blocked'"
install_run blocked '/a'
e2e_wait_exit 60
log=$(install_text 'C:\Blocked Install\Install.LOG')
e2e_expect_contains "a failed grant: the code and the system's text" \
  'Granting rights to directory "C:\Blocked"...FAIL code ' "$log"
grep -q 'Granting rights to directory "C:\\Blocked"...FAIL code [0-9]*: .' <<<"$log" ||
  e2e_fail "a failed grant names no system text: $log"

# --- without bit 50 nothing is logged about rights; a last line without its line end ---
printf '@ECHO OFF' >"$c/autoexec.bat"
project plain 'C:\Plain' '"update-path", "log-always", "no-completion-message"'
install_run plain '/a'
e2e_wait_exit 60
grep -q 'Granting rights' <<<"$(install_text 'C:\Plain\Install.LOG')" && e2e_fail "rights logged without bit 50"
e2e_expect_equal "a last line without its line end is ended first" \
  "$(printf '@ECHO OFF\r\nPATH=%%PATH%%;C:\\Plain\r\n' | od -An -c)" "$(od -An -c <"$c/autoexec.bat")"

# --- wine pretending to be Windows 98 ---
winecfg -v win98 </dev/null >>"$e2e_dir/winecfg.log" 2>&1 || e2e_fail "winecfg -v win98"
project ninetyeight 'C:\Acme 98' '"update-path", "log-always", "no-completion-message"'
install_run ninetyeight '/a'
e2e_wait_exit 60
line=$(short_line "$(tail -n 1 "$c/autoexec.bat")")
[[ "$line" == 'PATH=%PATH%;C:\ACME'* ]] || e2e_fail "Windows 98: no short PATH line: $(cat "$c/autoexec.bat")"
e2e_expect_equal "Windows 98: the line appended" \
  "$(printf '@ECHO OFF\r\nPATH=%%PATH%%;C:\\Plain\r\n%s\r\n' "$line" | od -An -c)" \
  "$(od -An -c <"$c/autoexec.bat")"
ls "$c" | grep -qi '^zpk' && e2e_fail "a temporary file was left beside autoexec.bat"

e2e_finish
