#!/usr/bin/env bash
# tests/e2e/install_restart.sh: a file waits for the next restart (the archive's restart option).
# In automatic mode with the restart question option the question is asked (No: the run ends and
# /r: starts); without it the system is restarted without a question, and /r: is not started.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
mkdir -p "$e2e_dir/prefix/drive_c/markers"

# restart_project NAME OPTIONS: a one-file product with the restart option and OPTIONS.
restart_project() {
  install_new_project "$1"
  install_file tool.txt "Acme tool"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme Restart"
install_dir = "Acme Restart"
options = ["restart-required"$2]

[[files]]
source = "tool.txt"
EOF_TOML
  install_build "$1"
}

restart_project asking ', "restart-question-in-automatic-mode"'
install_run asking '/a /r:"cmd.exe /c echo asked>C:\markers\asking.txt"'
e2e_expect_equal "bit 41: the question in automatic mode" \
  $'Your computer must be restarted to complete the installation.\r\n\r\nDo you want to restart it now?' \
  "$(e2e_box_text "Acme Restart Setup")"
e2e_shot restart-question
e2e_click "Acme Restart Setup" 7
e2e_wait_exit 60
install_wait_file 'C:\markers\asking.txt' || e2e_fail "No to the restart: /r is started"

restart_project silent ''
install_run silent '/a /r:"cmd.exe /c echo ran>C:\markers\silent.txt"'
if e2e_driver wait --caption "Acme Restart Setup" --timeout 3 >/dev/null 2>&1; then
  e2e_fail "automatic mode without bit 41 asks no restart question"
  e2e_click "Acme Restart Setup" 7
fi
e2e_wait_exit 60
install_expect_file "the file is placed" 'C:\Program Files\Acme Restart\tool.txt'
sleep 2
install_expect_no_file "a restart instead of /r" 'C:\markers\silent.txt'

e2e_finish
