#!/usr/bin/env bash
# tests/e2e/rollback_cancel.sh: an installation cancelled in the middle of its file loop leaves the
# machine as it was. The loop waits at files held open by another program (each write fails after
# its attempts), the scenario clicks Cancel meanwhile and answers Yes to the abort question, which
# comes while some files are written and others not yet. A fresh installation (into a folder that
# held only the held files) ends with the snapshot taken before it, and so does one that a damaged
# entry ends in the middle of its loop with a fatal error; with rollback = false the files stay, as
# the format says.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_ui.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_rollback.sh"
e2e_setup

dir='C:\Program Files\Acme Roll'
count=150

# fresh_project NAME MORE-PRODUCT-TOML: the product, interactive, with its own message texts.
fresh_project() {
  rollback_product "$1" v1 "$count"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme Roll"
install_dir = "Acme Roll"
options = ["uninstall", "log-always", "no-opening-question", "no-completion-message",
           "exit-codes"]
$2

[languages.English]
messages = $(e2e_messages R 63= 64=)

$(cat "$install_project/files.toml")
EOF_TOML
  install_build "$1"
  rm -f "$rollback_c/run-$1.cmd"
}

# cancel_in_loop NAME: runs the installer, clicks Cancel while the loop waits at the held files and
# answers Yes once the abort question shows some files written and others not.
cancel_in_loop() {
  install_run "$1" ''
  rollback_wait_for "$dir\\bin" "$count" || return
  e2e_click R54 1003
  e2e_expect_equal "$1: the abort question" R28 "$(e2e_box_text R20)"
  local written
  written=$(find "$(install_unix "$dir")" -name 'f*.txt' | wc -l)
  (( written >= count && written < 2 * count )) ||
    e2e_fail "$1: the cancel did not come in the middle of the loop ($written files written)"
  e2e_shot "$1-abort-question"
  e2e_click R20 6
  e2e_wait_exit 90
  rm -f "$rollback_c/run-$1.cmd"
}

mkdir -p "$(install_unix "$dir")/held"
for file in "${rollback_held[@]}"; do printf 'not the product\r\n' >"$(install_unix "$dir\\$file")"; done

# --- a fresh installation cancelled: the machine as before ---
fresh_project fresh ''
snapshot_take before
rollback_hold_product "$dir"
cancel_in_loop fresh
rollback_release
e2e_expect_equal "fresh: the exit code of a cancel" 1 "$e2e_exit_code"
snapshot_take fresh
snapshot_compare "fresh: the machine as before" before fresh
e2e_expect_equal "fresh: no journal is left" "" "$(rollback_journals)"

# --- a damaged entry in the middle of the loop, installing into a new folder: the fatal error's
# box, then nothing is left, the folder included ---
# Entry late\f7.txt gets kind 64 (invalid: code 110) and keep-attributes 0xFFFFFFBF; the two bytes
# lie four words apart, so the stored data's word sum (DataChecksum) stays the same.
fresh_project damaged $'[data]\npacking = false\nintegrity_record = false'
name_at=$(grep -obUaP 'late\\f7\.txt\x00' "$rollback_c/damaged.exe" | cut -d: -f1)
[ "$(wc -w <<<"$name_at")" = 1 ] || e2e_abort "damaged: the entry's name is not found once"
kind_at=$((name_at + 12))
printf '\x40' | dd of="$rollback_c/damaged.exe" bs=1 seek=$kind_at conv=notrunc status=none
printf '\xBF' | dd of="$rollback_c/damaged.exe" bs=1 seek=$((kind_at + 8)) conv=notrunc status=none
install_run damaged '/a /d:"C:\Program Files\Acme Fresh"'
e2e_expect_contains "damaged: the fatal error" 'R13 110' "$(e2e_box_text 'FATAL ERROR')"
written=$(find "$(install_unix 'C:\Program Files\Acme Fresh')" -name 'f*.txt' | wc -l)
(( written >= count )) || e2e_fail "damaged: the damage came before the loop ($written files written)"
e2e_click 'FATAL ERROR' 1
e2e_wait_exit 90
rm -f "$rollback_c/run-damaged.cmd"
e2e_expect_equal "damaged: the exit code of a failure" 2 "$e2e_exit_code"
snapshot_take damaged
snapshot_compare "damaged: the machine as before" before damaged

# --- rollback = false: what the loop wrote stays ---
fresh_project off 'rollback = false'
rollback_hold_product "$dir"
cancel_in_loop off
rollback_release
install_expect_file "off: a file written before the cancel stays" "$dir\\bin\\f0.txt"
install_expect_no_file "off: no file after the cancel" "$dir\\late\\f$((count - 1)).txt"

e2e_finish
