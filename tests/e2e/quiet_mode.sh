#!/usr/bin/env bash
# tests/e2e/quiet_mode.sh: /q installs without any window: no background window, no progress
# window, no box at the end (wine shows no console for a batch either way); what would have been
# shown goes to Install.LOG, and with the exit-codes option to the exit code. Runs that end before
# the directory is settled (a bad command line, a refusal, a password nobody can type, no archive)
# log in the temporary folder.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
mkdir -p "$e2e_dir/prefix/drive_c/markers"

# quiet_project NAME OPTIONS [EXTRA]: a one-file product "Acme NAME" whose Pre-Installation Batch
# runs visibly, with OPTIONS and EXTRA lines in [product], built into C:\NAME.exe.
quiet_project() {
  install_one_file_product "$1" "$2" "${3:-}" "$(printf '[batches]\npre_install = "echo batch>C:\\\\markers\\\\%s.txt"' "$1")"
}

quiet_project clean '"exit-codes"'
quiet_project restart '"exit-codes", "restart-required", "restart-question-in-automatic-mode"'
quiet_project broken '"save-readme-pages"' $'[pages]\nreadme = ["readme.txt"]'
mkdir -p "$(install_unix 'C:\Acme Broken\readme.txt')"
quiet_project refused '"exit-codes"' 'master_product = "Acme Missing Master"'
quiet_project locked '"exit-codes"' 'password = "secret"'
cp "$e2e_stub" "$e2e_dir/prefix/drive_c/bare.exe"
# A damaged stub that the archive's stub check finds once the option word is known.
quiet_project damaged '"exit-codes", "check-stub"'
e2e_flip_byte "$e2e_dir/prefix/drive_c/damaged.exe" 64

# name | installer | command-line tail | exit code
cases=(
  "clean|clean|/q|0"
  "restart needed|restart|/q|3010"
  "problems, without the option|broken|-Q /d:\"C:\\Acme Broken\"|1"
  "refused|refused|/q|1"
  "password asked|locked|/q|1"
  "usage error|clean|/q /bogus|1639"
  "no archive|bare|/q|1"
  "damaged|damaged|/q|2"
)
for entry in "${cases[@]}"; do
  IFS="|" read -r name installer tail code <<<"$entry"
  watched_run "$installer" "$tail"
  e2e_expect_equal "$name: exit code" "$code" "$watched_code"
  e2e_expect_equal "$name: no window is shown" "" "$watched_windows"
done
e2e_shot after-quiet-runs

# The watch sees windows: the same installer with /a shows its background and progress windows.
watched_run clean '/a /d:"C:\Acme Watched"'
e2e_expect_contains "/a shows the background window" "XAR Window Class" "$watched_windows"
e2e_expect_contains "/a shows the progress window" "Installing Acme clean" "$watched_windows"
printf '%s\n' "$watched_windows" >"$e2e_dir/windows-of-a.txt"

install_expect_file "the batch ran" 'C:\markers\clean.txt'
install_expect_file "the product is placed" 'C:\Program Files\Acme clean\tool.txt'
log=$(install_text 'C:\Program Files\Acme clean\Install.LOG')
e2e_expect_contains "a clean quiet run logs without log-always" "Installation log for: Acme clean" "$log"
e2e_expect_contains "... and its outcome" "Installation Complete" "$log"

log=$(install_text 'C:\Program Files\Acme restart\Install.LOG')
e2e_expect_contains "the restart question goes to the log" \
  $'Acme restart Setup\nYour computer must be restarted to complete the installation.' "$log"

log=$(install_text 'C:\Acme Broken\Install.LOG')
e2e_expect_contains "the problems go to the log" 'Could not create C:\Acme Broken\readme.txt' "$log"

temp_log=$(tr -d '\r' <"$(windows_temp)/Install.LOG" 2>/dev/null)
e2e_expect_contains "the refusal goes to the temporary folder's log" "Acme Missing Master" "$temp_log"
e2e_expect_contains "the password dialog too" $'Password\nPlease enter the installation password:' "$temp_log"
e2e_expect_contains "the usage error too" $'FATAL ERROR\nIllegal command line atom:\nbogus' "$temp_log"
e2e_expect_contains "the damage too" $'FATAL ERROR\nThis installation program is corrupt.' "$temp_log"
e2e_expect_contains "... with its code" 'Error code: 40' "$temp_log"
e2e_expect_contains "and the missing archive" $'FATAL ERROR\nThis program performs installations and uninstallations.' "$temp_log"

e2e_finish
