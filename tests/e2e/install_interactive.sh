#!/usr/bin/env bash
# tests/e2e/install_interactive.sh: an installation answered through its windows: the opening
# question, the licence and read-me pages (message 64 inserted before the read-me page), the
# directory typed into the directory dialog, the completion message, the restart question that a
# file waiting for the restart asks (answered No), and then the program of /r:. The saved pages
# are eula.txt (message 63 is empty) and readme1.txt and readme2.txt (message 64 is a page); a
# clean run without bit 6 writes no log.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
mkdir -p "$e2e_dir/prefix/drive_c/markers"

install_new_project shown
install_file bin/tool.txt "Acme tool"
install_file readme.txt "Read me first."
install_file license.txt "You may use it."
cat >"$install_project/shown.toml" <<'EOF_TOML'
[product]
name = "Acme Shown"
install_dir = "Acme Shown"
options = ["directory-dialog", "save-readme-pages", "save-license-pages", "restart-required"]

[pages]
license = ["license.txt"]
readme = ["readme.txt"]

[[files]]
source = "bin/tool.txt"
name = "bin/tool.txt"

[languages.English]
messages = { 64 = "Before you go on." }
EOF_TOML
install_build shown

# step CAPTION BUTTON SHOT: waits for the window, keeps a screenshot, clicks the button.
step() {
  e2e_driver wait --caption "$1" >/dev/null || { e2e_fail "no window \"$1\""; return 1; }
  e2e_shot "$3"
  e2e_click "$1" "$2"
}

chosen='C:\Chosen Place'
install_run shown '/r:"cmd.exe /c echo ran>C:\markers\r.txt"'
step "Acme Shown Setup" 6 1-opening-question
step "Licence Agreement" 1001 2-licence
e2e_expect_equal "the inserted read-me page comes first" "Before you go on." \
  "$(e2e_driver text --caption "Read Me" --id 1005)"
step "Read Me" 1001 3-inserted-page
e2e_expect_equal "then the archive's read-me page" "Read me first." \
  "$(e2e_driver text --caption "Read Me" --id 1005 | tr -d '\r')"
step "Read Me" 1001 4-read-me
e2e_driver wait --caption "Installation Directory" >/dev/null || e2e_fail "no directory dialog"
e2e_driver type "$chosen" --caption "Installation Directory" --id 1015 ||
  e2e_fail "could not type the directory"
step "Installation Directory" 1001 5-directory
e2e_expect_equal "the completion message" "Acme Shown has been installed." \
  "$(e2e_box_text "Installation Complete")"
step "Installation Complete" 1 6-complete
e2e_expect_equal "the restart question" \
  $'Your computer must be restarted to complete the installation.\r\n\r\nDo you want to restart it now?' \
  "$(e2e_box_text "Acme Shown Setup")"
step "Acme Shown Setup" 7 7-restart-question
e2e_wait_exit 60

install_expect_file "the typed directory is used" "$chosen\\bin\\tool.txt"
e2e_expect_equal "message 64 is saved as readme1.txt" "Before you go on." \
  "$(install_text "$chosen\\readme1.txt")"
e2e_expect_equal "the page is readme2.txt" "Read me first." "$(install_text "$chosen\\readme2.txt")"
e2e_expect_equal "an empty message 63 leaves eula.txt" "You may use it." \
  "$(install_text "$chosen\\eula.txt")"
install_expect_no_file "no eula1.txt" "$chosen\\eula1.txt"
install_expect_no_file "a clean run without bit 6 writes no log" "$chosen\\Install.LOG"
install_wait_file 'C:\markers\r.txt' || e2e_fail "/r: not started after the restart was declined"

e2e_finish
