#!/usr/bin/env bash
# tests/e2e/uninstall_held_file.sh: a product file held open while the product is uninstalled
# through its dialogs: message 10 names it, the uninstall key and Uninstall.DAT stay with only
# that file's line, the exit code says the run failed; once the holder lets go, a second
# uninstallation removes the rest and the entry.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_uninstall.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Held'
dir='C:\Program Files\Acme Held'
held="$dir\\bin\\held.txt"
data="$dir\\Uninstall.DAT"

install_new_project held
install_file bin/held.txt "held"
install_file bin/free.txt "free"
cat >"$install_project/held.toml" <<EOF_TOML
[product]
name = "Acme Held"
install_dir = "Acme Held"
options = ["uninstall", "no-completion-message", "exit-codes"]

[uninstaller]
name = "uninst.exe"

[[files]]
source = "bin/held.txt"
name = "bin/held.txt"

[[files]]
source = "bin/free.txt"
name = "bin/free.txt"

[languages.English]
messages = $(uninstall_messages)
EOF_TOML
install_build held
install_run held '/a'
e2e_wait_exit 60
install_expect_file "installed" "$held"

rm -f "$c/holding"
wine "$XARU_BUILD/file_holder.exe" 'C:\holding' 90 "$held" </dev/null >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -e "$c/holding" ] && break; sleep 0.1; done

uninstall_entry_start "Acme Held" UninstallString
e2e_click U55 6
e2e_expect_equal "held: message 10 names the file" "U10 U58 $held" "$(e2e_box_text U20 | tr -d '\r' | sed '/^$/d')"
e2e_shot held-message
e2e_click U20 1
e2e_wait_exit 60
e2e_expect_equal "held: the exit code of a failed run" 2 "$e2e_exit_code"
reg_key_exists "$key" || e2e_fail "held: the uninstall key is gone"
install_expect_no_file "held: the free file" "$dir\\bin\\free.txt"
install_expect_file "held: the held file" "$held"
e2e_expect_equal "held: Uninstall.DAT lists only the held file before its strings" \
  "$held|||[Strings]|~10|U10 %s" "$(install_text "$data" | head -n 6 | paste -sd'|')"
install_expect_file "held: the uninstaller stays" "$dir\\uninst.exe"

rm -f "$c/holding"
wait "$holder"
uninstall_quietly "Acme Held"
e2e_expect_equal "released: the exit code of a clean run" 0 "$e2e_exit_code"
reg_key_exists "$key" && e2e_fail "released: the uninstall key is left"
uninstall_wait_gone "$dir" || e2e_fail "released: $dir is left: $(find "$(install_unix "$dir")")"

e2e_finish
