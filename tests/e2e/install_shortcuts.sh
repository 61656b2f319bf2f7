#!/usr/bin/env bash
# tests/e2e/install_shortcuts.sh: the shortcuts an installation makes, each read back through the
# shell's own link object (link_reader.exe): per user in a desktop folder (its Desktop.ini, its
# attributes and its icon's bytes), the start menu with a subpath and the uninstaller's links, the
# startup folder, the tilde form of the arguments, an empty name, a missing working directory and
# the plain desktop; then for all users, a link that cannot be made in the log, and on a Windows 98
# prefix the second start-menu link of all-users mode.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

user=$(basename "$(find "$e2e_dir/prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)")
user_desktop="C:\\users\\$user\\Desktop"
user_programs="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
common_desktop='C:\users\Public\Desktop'
common_programs='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'

# links_of WINDOWS-PATH...: what the shell reads from each link, CR removed.
links_of() { wine "$XARU_BUILD/link_reader.exe" "$@" </dev/null 2>>"$e2e_dir/driver.log" | tr -d '\r'; }

# expect_link WHAT WINDOWS-PATH TARGET ARGUMENTS WORK-DIR ICON
expect_link() {
  install_expect_file "$1" "$2" || return
  e2e_expect_equal "$1: the link" \
    "target=$3"$'\n'"arguments=$4"$'\n'"work_dir=$5"$'\n'"icon=$6,0" "$(links_of "$2" | sed '/^$/d')"
}

# attributes_of WINDOWS-PATH: the attribute letters that attrib prints before the path.
attributes_of() { wine cmd /c attrib "$1" </dev/null 2>/dev/null | tr -d '\r' | sed 's/ *[A-Za-z]:\\.*//' | tr -d ' '; }

# --- per user: a desktop folder with its icon, start menu, startup, the uninstaller's links ---
install_new_project acme
install_file bin/tool.exe "Acme tool"
install_file bin/run.exe "Acme runner"
install_file bin/startup.exe "Acme at startup"
install_file docs/guide.txt "Acme guide"
cp "$XARU_SOURCE/resources/xaru.ico" "$install_project/folder.ico"
cp "$XARU_SOURCE/resources/xaru.ico" "$install_project/app.ico"
cat >"$install_project/acme.toml" <<'EOF_TOML'
[product]
name = "Acme"
install_dir = "Acme"
start_menu = "Acme Group"
desktop_folder = "Acme Folder"
desktop_folder_icon = "folder.ico"
options = ["uninstall", "log-always", "log-each-file", "uninstall-start-menu-shortcut",
           "uninstaller-desktop-shortcut", "uninstall-folder-shortcut"]

[[files]]
source = "bin/tool.exe"
name = "bin/tool.exe"
start_menu = "Acme Tool"
arguments = "--from-menu"

[[files]]
source = "bin/run.exe"
name = "bin/run.exe"

[[files]]
source = "bin/startup.exe"
name = "bin/startup.exe"
kind = "install-startup"
caption = "Acme Startup"

[[files]]
source = "docs/guide.txt"
name = "docs/guide.txt"

[[files]]
source = "app.ico"

# A subpath in the name, a working directory and an icon beside the uninstaller.
[[shortcuts]]
target = "%InstallDir%\\docs\\guide.txt"
name = "Docs\\Guide"
arguments = "/view 100%"
work_dir = "\"%InstallDir%\\docs\""
icon = "app.ico"
desktop = true
start_menu = true

# The tilde form names the target in the arguments; the working directory does not exist.
[[shortcuts]]
target = "%InstallDir%\\bin\\tool.exe"
name = "Runner"
arguments = "~\"%InstallDir%\\bin\\run.exe\"  -q %s%d"
work_dir = "%InstallDir%\\missing"
desktop = true

# No name: message 38 with the target's file name.
[[shortcuts]]
target = "%InstallDir%\\bin\\tool.exe"
start_menu = true
EOF_TOML
install_build acme
e2e_start "$(e2e_c_path acme.exe)" /a
e2e_wait_exit 60
dir='C:\Program Files\Acme'
folder="$user_desktop\\Acme Folder"
group="$user_programs\\Acme Group"
expect_link "desktop folder: the named record" "$folder\\Docs\\Guide.LNK" \
  "$dir\\docs\\guide.txt" "/view 100%" "$dir\\docs" "$dir\\app.ico"
expect_link "desktop folder: the tilde form and a missing working directory" "$folder\\Runner.LNK" \
  "$dir\\bin\\run.exe" "-q %s%d" "$dir" "$dir\\bin\\run.exe"
expect_link "desktop folder: the uninstaller's record" "$folder\\Uninstall Acme.LNK" \
  "$dir\\Uninstall.exe" '/u:"Acme"' "$dir" "$dir\\Uninstall.exe"
expect_link "start menu: the named record with its subpath" "$group\\Docs\\Guide.LNK" \
  "$dir\\docs\\guide.txt" "/view 100%" "$dir\\docs" "$dir\\app.ico"
expect_link "start menu: the file entry's shortcut" "$group\\Acme Tool.LNK" \
  "$dir\\bin\\tool.exe" "--from-menu" "$dir" "$dir\\bin\\tool.exe"
expect_link "start menu: an empty name is message 38 with the target's name" "$group\\tool.exe.LNK" \
  "$dir\\bin\\tool.exe" "" "$dir" "$dir\\bin\\tool.exe"
expect_link "start menu: the uninstaller" "$group\\Uninstall Acme.LNK" \
  "$dir\\Uninstall.exe" '/u:"Acme"' "" "$dir\\Uninstall.exe"
expect_link "uninstall folder: the uninstaller" "$dir\\Uninstall Acme.LNK" \
  "$dir\\Uninstall.exe" '/u:"Acme"' "" "$dir\\Uninstall.exe"
expect_link "startup folder: the install-startup file" "$user_programs\\StartUp\\Acme Startup.LNK" \
  "$dir\\bin\\startup.exe" "" "$dir" "$dir\\bin\\startup.exe"
install_expect_no_file "per user: nothing on the common desktop" "$common_desktop\\Acme Folder"
install_expect_no_file "per user: nothing in the common start menu" "$common_programs\\Acme Group"

ini=$(install_text "$folder\\Desktop.ini")
e2e_expect_equal "Desktop.ini names the icon" \
  "[.ShellClassInfo]"$'\n'"IconFile=$dir\\Desktop Icon.ico"$'\n'"IconIndex=0" "$ini"
cmp -s "$install_project/folder.ico" "$(install_unix "$dir\\Desktop Icon.ico")" ||
  e2e_fail "the desktop folder's icon holds the project's icon bytes"
e2e_expect_equal "the desktop folder is a system folder" "S" "$(attributes_of "$folder")"
e2e_expect_equal "Desktop.ini is hidden and system (and archived, as written)" "ASH" "$(attributes_of "$folder\\Desktop.ini")"

log=$(install_text "$dir\\Install.LOG")
expected_lines="Desktop Folder Shortcut(Docs\\Guide) -> $folder\\Docs\\Guide.LNK
Start Menu Shortcut(Docs\\Guide) -> $group\\Docs\\Guide.LNK
Desktop Folder Shortcut(Runner) -> $folder\\Runner.LNK
Start Menu Shortcut(tool.exe) -> $group\\tool.exe.LNK
Start Menu Shortcut(Acme Tool) -> $group\\Acme Tool.LNK
Startup Shortcut(Acme Startup) -> $user_programs\\StartUp\\Acme Startup.LNK
Desktop Folder Shortcut(Uninstall Acme) -> $folder\\Uninstall Acme.LNK
Uninstaller Shortcut -> $group\\Uninstall Acme.LNK
Uninstaller Shortcut -> $dir\\Uninstall Acme.LNK"
e2e_expect_equal "bit 20: one log line per link, in record order" "$expected_lines" \
  "$(grep -E 'Shortcut(\(| ->)' <<<"$log")"
e2e_expect_contains "a clean run" "Installation Complete" "$log"

# --- all users: the common folders, a link that cannot be made ---
# (a name the builder accepts whose link path passes what Windows opens: the builder refuses names
# Windows cannot hold, such as "bad|name")
long_name=$(printf 'L%.0s' $(seq 250))
install_new_project every
install_file tool.exe "Every tool"
cat >"$install_project/every.toml" <<'EOF_TOML'
[product]
name = "Every"
install_dir = "Every"
start_menu = "Every Group"
shortcuts = "all-users"
options = ["log-always", "log-each-file"]

[[shortcuts]]
target = "%InstallDir%\\tool.exe"
name = "Every Tool"
desktop = true
start_menu = true
startup = true

[[shortcuts]]
target = "%InstallDir%\\tool.exe"
name = "LONG_NAME"
desktop = true

[[files]]
source = "tool.exe"
EOF_TOML
sed -i "s/LONG_NAME/$long_name/" "$install_project/every.toml"
install_build every
e2e_start "$(e2e_c_path every.exe)" /a
e2e_wait_exit 60
dir='C:\Program Files\Every'
for link in "$common_desktop\\Every Tool.LNK" "$common_programs\\Every Group\\Every Tool.LNK" \
            "$common_programs\\StartUp\\Every Tool.LNK"; do
  expect_link "all users: $link" "$link" "$dir\\tool.exe" "" "$dir" "$dir\\tool.exe"
done
install_expect_no_file "all users on the NT family: one start-menu link" "$user_programs\\Every Group"
install_expect_no_file "all users: nothing on the user's desktop" "$user_desktop\\Every Tool.LNK"
log=$(install_text "$dir\\Install.LOG")
e2e_expect_contains "a link that cannot be made is reported with its path" \
  "Could not create $common_desktop\\$long_name.LNK" "$log"
e2e_expect_contains "the plain desktop's log line" \
  "Desktop Shortcut(Every Tool) -> $common_desktop\\Every Tool.LNK" "$log"

# --- per user without a desktop folder: the user's own desktop ---
install_new_project plain
install_file tool.exe "Plain tool"
cat >"$install_project/plain.toml" <<'EOF_TOML'
[product]
name = "Plain"
install_dir = "Plain"

[[files]]
source = "tool.exe"
desktop = "Plain Tool"
EOF_TOML
install_build plain
e2e_start "$(e2e_c_path plain.exe)" /a
e2e_wait_exit 60
dir='C:\Program Files\Plain'
expect_link "per user: the user's desktop" "$user_desktop\\Plain Tool.LNK" \
  "$dir\\tool.exe" "" "$dir" "$dir\\tool.exe"
install_expect_no_file "per user: nothing on the common desktop" "$common_desktop\\Plain Tool.LNK"

# --- Windows 98, all users: a second start-menu link in the user's folder ---
winecfg -v win98 </dev/null >>"$e2e_dir/winecfg.log" 2>&1 || e2e_fail "winecfg -v win98"
install_new_project old
install_file tool.exe "Old tool"
cat >"$install_project/old.toml" <<'EOF_TOML'
[product]
name = "Old"
install_dir = "Old"
start_menu = "Old Group"
shortcuts = "all-users"
options = ["log-always", "log-each-file"]

[[shortcuts]]
target = "%InstallDir%\\tool.exe"
name = "Old Tool"
start_menu = true

[[files]]
source = "tool.exe"
EOF_TOML
install_build old
e2e_start "$(e2e_c_path old.exe)" /a
e2e_wait_exit 60
dir='C:\Program Files\Old'
expect_link "Windows 98: the all users' link" "$common_programs\\Old Group\\Old Tool.LNK" \
  "$dir\\tool.exe" "" "$dir" "$dir\\tool.exe"
expect_link "Windows 98: the second link for the user" "$user_programs\\Old Group\\Old Tool.LNK" \
  "$dir\\tool.exe" "" "$dir" "$dir\\tool.exe"

e2e_finish
