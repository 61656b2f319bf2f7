#!/usr/bin/env bash
# tests/e2e/install_errors.sh: a run with a failure. A read-me page that cannot be saved (a folder
# holds its name) goes into the report: the log block is written without bit 6 and ends with the
# report, the program of /r: is not started, the Installation-Exit Batch still runs. Interactively
# the question box (messages 40 and 41) names the log's path.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
mkdir -p "$e2e_dir/prefix/drive_c/markers"

install_new_project broken
install_file bin/tool.txt "Acme tool"
install_file readme.txt "Read me first."
cat >"$install_project/broken.toml" <<'EOF_TOML'
[product]
name = "Acme Broken"
install_dir = "Acme Broken"
options = ["save-readme-pages"]

[pages]
readme = ["readme.txt"]

[[files]]
source = "bin/tool.txt"
name = "bin/tool.txt"
EOF_TOML
install_build broken

dir='C:\Acme Broken'
mkdir -p "$(install_unix "$dir\\readme.txt")"
install_run broken '/a /d:"C:\Acme Broken" /b3:"echo exit>C:\markers\b3.txt" /r:"cmd.exe /c echo ran>C:\markers\r.txt"'
e2e_wait_exit 60
install_expect_file "the other files are placed" "$dir\\bin\\tool.txt"
e2e_expect_equal "the exit batch runs after errors" "exit" "$(install_text 'C:\markers\b3.txt')"
sleep 2
install_expect_no_file "/r: not started after errors" 'C:\markers\r.txt'
log=$(install_text "$dir\\Install.LOG")
e2e_expect_contains "the block is written after errors" "Installation log for: Acme Broken" "$log"
e2e_expect_contains "the block ends with the report" "
Could not create $dir\\readme.txt" "$log"
[[ "$log" != *"Installation Complete"* ]] || e2e_fail "a report with errors does not become message 43"

# Interactively the question names the log; No leaves it closed. A second run appends a block.
rm -f "$(install_unix 'C:\markers\b3.txt')"
install_run broken '/d:"C:\Acme Broken"'
e2e_driver wait --caption "Acme Broken Setup" >/dev/null || e2e_fail "no opening question"
e2e_click "Acme Broken Setup" 6
e2e_driver wait --caption "Read Me" >/dev/null || e2e_fail "no read-me page"
e2e_click "Read Me" 1001
question=$(e2e_box_text "Installation Problems")
e2e_shot problems-question
e2e_expect_equal "the question names the log" \
  $'There were problems during the installation. They are listed in the log file\r\n'"$dir\\Install.LOG"$'\r\n\r\nDo you want to see it now?' \
  "$question"
e2e_click "Installation Problems" 7
e2e_wait_exit 60
blocks=$(grep -c '^Installation log for: Acme Broken$' <<<"$(install_text "$dir\\Install.LOG")")
e2e_expect_equal "two runs leave two blocks" 2 "$blocks"

e2e_finish
