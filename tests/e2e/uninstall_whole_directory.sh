#!/usr/bin/env bash
# tests/e2e/uninstall_whole_directory.sh: the option remove-whole-directory takes away only a
# folder the installation created: into a folder that held a file of the user's, that file stays;
# into a fresh folder, the whole tree goes with what the product made there later; a record forged
# to say "created" for the public documents folder or Common Files removes nothing outside the
# removal list; a second installation over the first keeps the first's record.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_uninstall.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Whole'
record=XaruCreatedInstallDir

install_new_project whole
install_file bin/whole.exe "whole"
install_file notes.txt "notes"
cat >"$install_project/whole.toml" <<EOF_TOML
[product]
name = "Acme Whole"
install_dir = "Acme Whole"
options = ["uninstall", "no-completion-message", "remove-whole-directory"]

[uninstaller]
name = "uninst.exe"

[[files]]
source = "bin/whole.exe"
name = "bin/whole.exe"

[[files]]
source = "notes.txt"

[languages.English]
messages = $(uninstall_messages)
EOF_TOML
install_build whole

# install_into WHAT DIR: installs silently into DIR.
install_into() {
  install_run whole "/a /d:\"$2\""
  e2e_wait_exit 60
  install_expect_file "$1: installed" "$2\\bin\\whole.exe"
}

# --- a folder that held the user's file: that file and the folder stay ---
mkdir -p "$c/Work"
printf 'mine\r\n' >"$c/Work/mine.txt"
install_into existing 'C:\Work'
e2e_expect_equal "existing: the record says the folder existed" 0 "$(reg_value "$key" "$record")"
uninstall_quietly "Acme Whole"
reg_key_exists "$key" && e2e_fail "existing: the uninstall key is left"
uninstall_wait_gone 'C:\Work\uninst.exe' || e2e_fail "existing: the uninstaller is left"
e2e_expect_equal "existing: the user's file stays, the product's files go" "./mine.txt" \
  "$(cd "$c/Work" && find . -mindepth 1 | sort)"

# --- a fresh folder: the whole tree goes, a log the product made afterwards too ---
install_into fresh 'C:\Fresh\App'
e2e_expect_equal "fresh: the record says the installation created the folder" 1 \
  "$(reg_value "$key" "$record")"
mkdir -p "$c/Fresh/App/logs"
printf 'log\r\n' >"$c/Fresh/App/logs/own.log"
uninstall_quietly "Acme Whole"
uninstall_wait_gone 'C:\Fresh\App' || e2e_fail "fresh: left: $(cd "$c/Fresh" && find .)"

# --- a second installation over the first keeps the first's record ---
install_into first 'C:\Twice'
install_into second 'C:\Twice'
e2e_expect_equal "second: the first installation's record holds" 1 "$(reg_value "$key" "$record")"
printf 'log\r\n' >"$c/Twice/own.log"
uninstall_quietly "Acme Whole"
uninstall_wait_gone 'C:\Twice' || e2e_fail "second: left: $(cd "$c/Twice" && find .)"

# --- forged records: system folders keep everything that is not the product's ---
for target in 'C:\users\Public\Documents' 'C:\Program Files\Common Files'; do
  unix=$(install_unix "$target")
  mkdir -p "$unix/Theirs"
  printf 'theirs\r\n' >"$unix/Theirs/file.txt"
  printf 'theirs\r\n' >"$unix/their.txt"
  before=$(cd "$unix" && find . | sort)
  install_into "forged $target" "$target"
  wine reg add "$key" /v "$record" /t REG_DWORD /d 1 /f >/dev/null 2>&1
  uninstall_quietly "Acme Whole"
  uninstall_wait_gone "$target\\uninst.exe"
  e2e_expect_equal "forged $target: only the product's files go" "$before" "$(cd "$unix" && find . | sort)"
done

e2e_finish
