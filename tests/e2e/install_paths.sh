#!/usr/bin/env bash
# tests/e2e/install_paths.sh: nothing is written where nobody asked. Without the directory dialog
# an installation directory that is not a valid absolute path, or that cannot be created, ends the
# run with its message (also in automatic mode) and nothing is installed. Without a shared folder
# (no option "uninstall") a shared file and a target naming %SharedDir% are reported, not written
# into the current directory or the drive's root, and a deletion through %SharedDir% is skipped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c
mkdir -p "$c/cwd" "$c/victim"
printf 'keep\r\n' >"$c/victim/keep.txt"
printf 'a file\r\n' >"$c/afile"

install_new_project paths
install_file shared.dll "shared"
install_file tool.txt "tool"
cat >"$install_project/paths.toml" <<'EOF_TOML'
[product]
name = "Path Checks"
options = ["uninstall", "log-always", "no-completion-message"]

[[files]]
source = "tool.txt"

[[files]]
source = "shared.dll"
kind = "shared"

[[files]]
source = "tool.txt"
name = "rooted.txt"
target = '%SharedDir%\rooted.txt'

[[deletions]]
path = '%SharedDir%\victim\*.txt'
EOF_TOML
# Our builder refuses a shared file and %SharedDir% without "uninstall": the installer is made
# with the option and then without its bit, as another builder could have written it.
install_build_foreign paths uninstall

# run_in_cwd LINE: the installer started from C:\cwd, so a relative path would land there.
run_in_cwd() {
  printf '@cd /d C:\\cwd\r\n@C:\\paths.exe %s\r\n' "$1" >"$c/run-cwd.cmd"
  e2e_start cmd /c 'C:\run-cwd.cmd'
}

# Directories refused before anything is written: the box, then the end of the run.
cases=(
  'relative|sub\dir|This is not a valid directory:'$'\r\n''sub\dir'
  'invalid|C:\Why? Editor|This is not a valid directory:'$'\r\n''C:\Why? Editor'
  'uncreatable|C:\afile\sub|This directory could not be created:'$'\r\n''C:\afile\sub'$'\r\n\r\n'
)
for entry in "${cases[@]}"; do
  IFS="|" read -r name dir _ <<<"$entry"
  expected=${entry#*|*|}
  run_in_cwd "/a /d:\"$dir\""
  text=$(e2e_box_text "Error")
  e2e_shot "directory-$name"
  [[ "$text" == "$expected"* ]] || { e2e_fail "$name: the box"; printf '  %q\n' "$text"; }
  e2e_click "Error" 1
  e2e_wait_exit 30
  [ -z "$(ls -A "$c/cwd")" ] || e2e_fail "$name: written into the current directory: $(ls -A "$c/cwd")"
done
[ -f "$c/afile" ] || e2e_fail "the file in the way was changed"

# With the exit-codes option a directory that cannot be created is a failure: code 2.
sed 's/options = \[/options = ["exit-codes", /' "$install_project/paths.toml" >"$install_project/codes.toml"
install_build_foreign codes uninstall
watched_start codes '/a /d:"C:\afile\sub"'
e2e_box_text "Error" >/dev/null
e2e_click "Error" 1
watched_wait 30
e2e_expect_equal "an uncreatable directory ends with the failure code" 2 "$watched_code"

run_in_cwd '/a /d:"C:\Paths"'
e2e_wait_exit 60
e2e_expect_equal "the product's file is placed" tool "$(install_text 'C:\Paths\tool.txt')"
[ -z "$(ls -A "$c/cwd")" ] || e2e_fail "written into the current directory: $(ls -A "$c/cwd")"
[ -e "$c/rooted.txt" ] && e2e_fail "a target through the empty %SharedDir% lands at the drive's root"
[ -e "$c/victim/keep.txt" ] || e2e_fail "a deletion through the empty %SharedDir% deleted C:\\victim\\keep.txt"
log=$(install_text 'C:\Paths\Install.LOG')
e2e_expect_contains "the deletion is skipped and logged" \
  "Deletion '%SharedDir%\\victim\\*.txt' skipped: a folder variable in it is empty" "$log"
reason="The destination is not an absolute path, or a folder it names is empty."
e2e_expect_contains "the shared file is reported" $'Could not create shared.dll\n'"$reason" "$log"
e2e_expect_contains "the target is reported" $'Could not create %SharedDir%\\rooted.txt\n'"$reason" "$log"
[[ "$log" != *"Installation Complete"* ]] || e2e_fail "a run with refused files reports success"

e2e_finish
