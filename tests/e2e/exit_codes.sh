#!/usr/bin/env bash
# tests/e2e/exit_codes.sh: the exit-codes option. With it the installer ends with 0 after a clean
# installation, 1 after a refusal, 2 after problems reported in the log or a fatal error, 3010 when
# a file waits for the next restart, and a bad command line in automatic mode ends with 1639
# instead of the usage box; without it every run ends with 1 and the box comes as ever. The whole
# code is read through run_watched (the shell sees only its low 8 bits). Also: a switch quoted
# whole, as programs and wine quote an argument with blanks, is the switch inside the quotes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

install_one_file_product clean '"exit-codes"'
install_one_file_product plain ''
install_one_file_product refused '"exit-codes"' 'master_product = "Acme Missing Master"'
install_one_file_product broken '"exit-codes", "save-readme-pages"' $'[pages]\nreadme = ["readme.txt"]'
mkdir -p "$(install_unix 'C:\Acme Broken\readme.txt')"
install_one_file_product restart '"exit-codes", "restart-required", "restart-question-in-automatic-mode"'
install_one_file_product automatic '"exit-codes", "automatic"'
# A damaged stub that the archive's stub check finds once the option word is known.
install_one_file_product damaged '"exit-codes", "check-stub"'
e2e_flip_byte "$e2e_dir/prefix/drive_c/damaged.exe" 64

# name | installer | command-line tail | exit code | a file that must be placed (or "")
cases=(
  "clean|clean|/a|0|C:\\Program Files\\Acme clean\\tool.txt"
  "without the option|plain|/a|1|C:\\Program Files\\Acme plain\\tool.txt"
  "refused|refused|/a|1|"
  "problems in the log|broken|/a /d:\"C:\\Acme Broken\"|2|C:\\Acme Broken\\tool.txt"
  "usage error in automatic mode|clean|/a /bogus|1639|"
  "usage error after the bad atom's /a|clean|/bogus \"/A\"|1639|"
  "usage error in the archive's automatic mode|automatic|/bogus|1639|"
  "switches quoted whole|clean|\"/d:C:\\Program Files\\Acme Quoted\" \"/a\"|0|C:\\Program Files\\Acme Quoted\\tool.txt"
)
for entry in "${cases[@]}"; do
  IFS="|" read -r name installer tail code file <<<"$entry"
  watched_run "$installer" "$tail"
  e2e_expect_equal "$name: exit code" "$code" "$watched_code"
  [ -z "$file" ] || install_expect_file "$name" "$file"
  [ "$code" != 1639 ] || e2e_expect_equal "$name: no window" "" "$watched_windows"
done

# The usage error goes to the log in the temporary folder, since no directory is settled yet.
temp_log=$(tr -d '\r' <"$(windows_temp)/Install.LOG" 2>/dev/null)
e2e_expect_contains "the usage text is logged" $'FATAL ERROR\nIllegal command line atom:\nbogus\n\nUsage:' "$temp_log"

# The restart question answered No: the run ends with 3010.
watched_start restart "/a"
e2e_expect_equal "the restart question" \
  $'Your computer must be restarted to complete the installation.\r\n\r\nDo you want to restart it now?' \
  "$(e2e_box_text "Acme restart Setup")"
e2e_click "Acme restart Setup" 7
watched_wait
e2e_expect_equal "restart needed: exit code" 3010 "$watched_code"

# Without the option a bad command line shows the usage box even with /a, and ends with 1.
watched_start plain "/a /bogus"
e2e_driver wait --caption "FATAL ERROR" --class "#32770" >/dev/null || e2e_fail "no usage box without the option"
e2e_click "FATAL ERROR" 1
watched_wait
e2e_expect_equal "usage error without the option: exit code" 1 "$watched_code"

# A fatal error is a failure: the corrupt-archive box, then 2.
watched_start damaged "/a"
e2e_driver wait --caption "FATAL ERROR" --class "#32770" >/dev/null || e2e_fail "no corrupt-archive box"
e2e_click "FATAL ERROR" 1
watched_wait
e2e_expect_equal "fatal error: exit code" 2 "$watched_code"

# wine quotes an argument with blanks as a whole when a Linux shell passes it.
e2e_start "C:\\clean.exe" "/d:C:\\Acme Spaced Dir" /a
e2e_wait_exit 60
e2e_expect_equal "quoted by wine: exit code (low 8 bits)" 0 "$e2e_exit_code"
install_expect_file "quoted by wine" 'C:\Acme Spaced Dir\tool.txt'

e2e_finish
