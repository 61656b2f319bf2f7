#!/usr/bin/env bash
# tests/e2e/uninstall_questions.sh: the uninstaller's answers that decide what stays, for a product
# with a font, a shared file, both batches and the option to offer a restart. Through the dialogs
# with No to the font, the shared file and the restart: the font stays registered and in place,
# the shared file stays though its count is released, nothing restarts, and the run is clean. A
# restart is known by the RunOnce command that wine's restart runs: at once in automatic mode, on
# Yes through the dialogs. The first batch runs in the installation directory, the second at the
# drive root. A SharedDLLs key that cannot be opened fails the run with its registry error.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_uninstall.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
mkdir -p "$c/markers"
name='Acme Ask'
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
dir='C:\Program Files\Acme Ask'
shared='C:\Program Files\Common Files\Acme Ask Shared\ask.dll'
counts='Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
face='Ask Mono Oblique (TrueType)'
run_once='HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce'

install_new_project ask
install_file bin/ask.exe "ask program"
install_file ask.dll "shared library"
cp "$XARU_SOURCE/examples/demo/fonts/DejaVuSansMono-Oblique.ttf" "$install_project/ask.ttf"
cat >"$install_project/ask.toml" <<EOF_TOML
[product]
name = "$name"
install_dir = "$name"
shared_dir = "Acme Ask Shared"
options = ["uninstall", "no-completion-message", "exit-codes", "ask-font-removal",
           "ask-shared-file-removal", "uninstaller-offers-restart"]

[uninstaller]
name = "uninst.exe"

[batches]
uninstall_1 = "cd >C:\\\\markers\\\\batch1.txt"
uninstall_2 = "cd >C:\\\\markers\\\\batch2.txt"

[[files]]
source = "bin/ask.exe"
name = "bin/ask.exe"

[[files]]
source = "ask.dll"
kind = "shared"

[[files]]
source = "ask.ttf"
kind = "font"
caption = "$face"

[languages.English]
messages = $(uninstall_messages)
EOF_TOML
install_build ask

# install_ask WHAT: installs silently; a restart, when one comes, runs the RunOnce command, which
# writes C:\markers\restart-WHAT.txt.
install_ask() {
  install_run ask '/a'
  e2e_wait_exit 60
  install_expect_file "$1: installed" "$dir\\bin\\ask.exe"
  install_expect_file "$1: the shared file" "$shared"
  wine reg add "$run_once" /v XaruRestart /d "cmd /c echo restarted>C:\\markers\\restart-$1.txt" /f \
    >/dev/null 2>&1
}

# expect_restart WHAT yes|no: whether the restart came (its RunOnce command ran).
expect_restart() {
  if [ "$2" == yes ]; then
    install_wait_file "C:\\markers\\restart-$1.txt" 30 || e2e_fail "$1: no restart"
  else
    sleep 3
    install_expect_no_file "$1: a restart" "C:\\markers\\restart-$1.txt"
  fi
  wine reg delete "$run_once" /v XaruRestart /f >/dev/null 2>&1
}

# --- through the dialogs, No to every question that decides what stays ---
install_ask declined
uninstall_entry_start "$name" UninstallString
e2e_click U55 6
e2e_box U57 "U56 $face" 7 "declined: the font's question"
e2e_box U35 "U59 $shared" 7 "declined: the shared file's question"
e2e_box U15 U34 1 "declined: the final message"
e2e_box U20 U74 7 "declined: the restart question"
e2e_wait_exit 60
e2e_expect_equal "declined: the exit code" 0 "$e2e_exit_code"
expect_restart declined no
reg_key_exists "$key" && e2e_fail "declined: the uninstall key is left"
install_expect_file "declined: the font file stays" 'C:\windows\Fonts\ask.ttf'
e2e_expect_equal "declined: the font stays registered" ask.ttf "$(reg_value "$fonts" "$face")"
install_expect_file "declined: the shared file stays" "$shared"
reg_has_value "HKLM\\$counts" "$shared" && e2e_fail "declined: the shared file's count is left"
install_expect_no_file "declined: the program" "$dir\\bin\\ask.exe"
e2e_expect_equal "declined: the first batch runs in the installation directory" "$dir" \
  "$(install_text 'C:\markers\batch1.txt')"
e2e_expect_equal "declined: the second batch runs at the drive root" 'C:\' \
  "$(install_text 'C:\markers\batch2.txt')"
# The font that stayed would be an existing one for the next installation, which leaves it alone.
rm -f "$c/windows/Fonts/ask.ttf"
wine reg delete "$fonts" /v "$face" /f >/dev/null 2>&1

# --- automatic mode: no question, the restart at once ---
install_ask automatic
uninstall_quietly "$name"
expect_restart automatic yes
reg_key_exists "$key" && e2e_fail "automatic: the uninstall key is left"
install_expect_no_file "automatic: the font file" 'C:\windows\Fonts\ask.ttf'
reg_has_value "$fonts" "$face" && e2e_fail "automatic: the font's value is left"
install_expect_no_file "automatic: the shared file" "$shared"

# --- through the dialogs, Yes to the restart ---
install_ask accepted
uninstall_entry_start "$name" UninstallString
e2e_click U55 6
e2e_click U57 6
e2e_click U35 6
e2e_box U15 U34 1 "accepted: the final message"
e2e_box U20 U74 6 "accepted: the restart question"
expect_restart accepted yes
e2e_wait_exit 60

# --- the SharedDLLs key cannot be opened: the run fails with the registry error ---
install_ask locked
wine "$XARU_BUILD/key_lock.exe" "$counts" </dev/null >/dev/null 2>&1 || e2e_fail "locked: key_lock failed"
uninstall_entry_start "$name" UninstallString
e2e_click U55 6
e2e_click U57 6
e2e_expect_equal "locked: message 10 with the registry error" \
  "U10 REGISTRY ERROR:  Unable to adjust shared file reference counts." \
  "$(e2e_box_text U20 | tr -d '\r' | sed '/^$/d')"
e2e_shot locked-message
e2e_click U20 1
e2e_wait_exit 60
e2e_expect_equal "locked: the exit code of a failed run" 2 "$e2e_exit_code"
expect_restart locked no
reg_key_exists "$key" || e2e_fail "locked: the uninstall key is gone"
install_expect_file "locked: the shared file stays" "$shared"
install_expect_file "locked: the uninstaller stays" "$dir\\uninst.exe"

e2e_finish
