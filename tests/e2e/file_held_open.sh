#!/usr/bin/env bash
# tests/e2e/file_held_open.sh: files held open by another program without sharing. An install-
# folder file that did not exist before is reported (bit 11 clear) and left as it is; a shared file
# that existed, and with bit 11 an install-folder file too, is staged in a temporary file that
# replaces it at the next restart (what wine records: PendingFileRenameOperations); a deletion
# record with the restart bit registers the held file for deletion. The restart question follows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c
mkdir -p "$c/Held" "$c/Staged" "$c/Shared" "$c/markers"
for file in Held/locked.txt Shared/shared.dll Staged/locked.txt Held/old.log; do
  printf 'old\r\n' >"$c/$file"
done

# hold SECONDS WINDOWS-PATH...: holds the files from another process until release (at most
# SECONDS).
holder_pid=
hold() {
  local seconds=$1
  shift
  rm -f "$c/markers/held"
  wine "$XARU_BUILD/file_holder.exe" 'C:\markers\held' "$seconds" "$@" </dev/null \
    >>"$e2e_dir/holder.log" 2>&1 &
  holder_pid=$!
  install_wait_file 'C:\markers\held' 10 || e2e_abort "the files could not be held: $*"
}
release() {
  rm -f "$c/markers/held"
  wait "$holder_pid"
}

held_project() {  # held_project NAME OPTIONS MORE-TOML
  install_new_project "$1"
  install_file new.txt "new"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Held Test"
shared_dir = 'C:\Shared'
options = ["uninstall", "log-always", "restart-question-in-automatic-mode"$2]

[[files]]
source = "new.txt"
name = "locked.txt"
$3
EOF_TOML
  install_build "$1"
}

# run_answering_no NAME DIR: installs NAME into DIR and answers No to the restart question.
run_answering_no() {
  install_run "$1" "/a /d:\"$2\""
  e2e_expect_contains "$1: the restart question" "Do you want to restart it now?" \
    "$(e2e_box_text 'Held Test Setup')"
  e2e_click 'Held Test Setup' 7
  e2e_wait_exit 60
}

pending() {
  wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null | tr -d '\r'
}

held_project held '' "$(cat <<'EOF_TOML'
[[files]]
source = "new.txt"
name = "shared.dll"
kind = "shared"
stamp = "2030-01-01 00:00:00"

[[deletions]]
path = 'C:\Held\old.log'
at_restart = true
EOF_TOML
)"
hold 20 'C:\Held\locked.txt' 'C:\Shared\shared.dll' 'C:\Held\old.log'
run_answering_no held 'C:\Held'
log=$(install_text 'C:\Held\Install.LOG')
e2e_expect_equal "a held new install-folder file stays" old "$(install_text 'C:\Held\locked.txt')"
e2e_expect_contains "a held new install-folder file is reported" \
  $'\n\nCould not create C:\\Held\\locked.txt\n' "$log"
e2e_expect_equal "a held shared file stays until the restart" old \
  "$(install_text 'C:\Shared\shared.dll')"
e2e_expect_contains "a held shared file is staged" $'"C:\\Shared\\shared.dll" has been '\
$'successfully registered for replacement.\nTemporary file is "' "$log"
e2e_expect_contains "a held file to delete waits for the restart" \
  "File 'C:\\Held\\old.log' will be deleted after rebooting: " "$log"
temporary=$(sed -n 's/^Temporary file is "\(.*\)"$/\1/p' <<<"$log")
if [ -f "$(install_unix "$temporary")" ]; then
  e2e_expect_equal "the temporary file holds the new content" new "$(install_text "$temporary")"
else
  e2e_fail "no temporary file $temporary"
fi
renames=$(pending)
echo "PendingFileRenameOperations after the first run: $renames"
e2e_expect_contains "wine records the replacement" "${temporary##*\\}" "$renames"
e2e_expect_contains "wine records the replacement's target" 'C:\Shared\shared.dll' "$renames"
e2e_expect_contains "wine records the deletion" 'C:\Held\old.log' "$renames"
release

# A product of the same name, not an installation over the first one (which registered itself).
wine reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Held Test' /f >/dev/null 2>&1
held_project staged ', "replace-new-files-on-restart"' ''
hold 20 'C:\Staged\locked.txt'
run_answering_no staged 'C:\Staged'
e2e_expect_contains "bit 11: a held new install-folder file is staged" \
  '"C:\Staged\locked.txt" has been successfully registered for replacement.' \
  "$(install_text 'C:\Staged\Install.LOG')"
e2e_expect_contains "wine records it" 'C:\Staged\locked.txt' "$(pending)"
e2e_expect_equal "it stays until the restart" old "$(install_text 'C:\Staged\locked.txt')"
release

e2e_finish
