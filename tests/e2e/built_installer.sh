#!/usr/bin/env bash
# tests/e2e/built_installer.sh: a project file of a dozen lines becomes an installer with the host
# builder; `xarbuild inspect` shows it; under wine the stub opens it, checks it and reads its
# settings to the end, so its first question comes from the archive's message table with the
# product's name in place (answered No, the installer ends).
source "$(dirname "$0")/lib.sh"
: "${XARBUILD:?XARBUILD must name the host builder}"
e2e_setup

project=$e2e_dir/project
mkdir -p "$project/bin"
printf 'MZ editor\r\n' >"$project/bin/editor.exe"
printf 'Read me first.\r\n' >"$project/readme.txt"
cat >"$project/acme.toml" <<'TOML'
[product]
name = "Acme Editor"
version = "2.15"
publisher = "Acme"
options = ["uninstall", "directory-dialog", "log-always"]

[[files]]
source = "bin/editor.exe"
start_menu = "Acme Editor"

[[files]]
source = "readme.txt"
TOML

installer_name='Acme Setup.exe'
installer_file=$e2e_dir/prefix/drive_c/$installer_name
"$XARBUILD" "$project/acme.toml" -o "$installer_file" --stub "$e2e_stub" >"$e2e_dir/build.log" 2>&1 ||
  e2e_fail "the build failed: $(cat "$e2e_dir/build.log")"
e2e_expect_contains "the build reports its check" "checked with the stub's reader" "$(cat "$e2e_dir/build.log")"

"$XARBUILD" inspect "$installer_file" >"$e2e_dir/inspect.txt" 2>&1 || e2e_fail "inspect found a fault"
inspect=$(cat "$e2e_dir/inspect.txt")
for line in 'ProductName = "Acme Editor"' 'DisplayVersion = "2.15"' 'FileCount = 2' \
            '1: "editor.exe"' '2: "readme.txt"' 'language 0 = "English" (chosen at start)'; do
  e2e_expect_contains "inspect shows $line" "$line" "$inspect"
done

e2e_start "$(e2e_c_path "$installer_name")"
text=$(e2e_box_text "Acme Editor Setup")
e2e_shot opening-question
e2e_expect_equal "the opening question" \
  $'This program installs Acme Editor on your computer.\r\n\r\nDo you want to continue?' "$text"
e2e_click "Acme Editor Setup" 7
e2e_wait_exit
e2e_expect_equal "exit code" 1 "$e2e_exit_code"

e2e_finish
