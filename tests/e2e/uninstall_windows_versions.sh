#!/usr/bin/env bash
# tests/e2e/uninstall_windows_versions.sh: the round trip under the Windows versions whose branches
# differ: Windows 98 (a second start-menu link in the user's own menu for an all-users product,
# the fonts key of the 9x family, no delayed moves: wininit.ini) and XP (one link, the NT fonts
# key). A product with a start-menu link for all users and a font is installed silently and
# uninstalled with its quiet command: its links and their folders in both start menus, its font
# and its font value go, wininit.ini is as before, and the machine's files and keys are the ones
# before the installation.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_uninstall.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
name='Acme Versions'
dir="C:\\Program Files\\$name"
face='Versions Mono Oblique (TrueType)'
user=$(ls "$c/users" | grep -v -i '^public$' | head -n 1)

install_new_project versions
install_file bin/versions.exe "versions program"
cp "$XARU_SOURCE/examples/demo/fonts/DejaVuSansMono-Oblique.ttf" "$install_project/versions.ttf"
cat >"$install_project/versions.toml" <<EOF_TOML
[product]
name = "$name"
install_dir = "$name"
start_menu = "Acme Versions Group"
shortcuts = "all-users"
options = ["uninstall", "no-completion-message"]

[uninstaller]
name = "uninst.exe"

[[files]]
source = "bin/versions.exe"
name = "bin/versions.exe"

[[files]]
source = "versions.ttf"
kind = "font"
caption = "$face"

[[shortcuts]]
target = "%InstallDir%\\\\bin\\\\versions.exe"
name = "Versions"
start_menu = true

[languages.English]
messages = $(uninstall_messages)
EOF_TOML
install_build versions
rm -f "$c/run-versions.cmd"

# The start menus' product folders as Linux paths, found by name whatever case wine gives them.
menu_folders() { find "$c/ProgramData" "$c/users" -type d -iname 'Acme Versions Group' 2>/dev/null | sort; }

# version|fonts key|start-menu links the installation makes
versions=(
  'win98|HKLM\Software\Microsoft\Windows\CurrentVersion\Fonts|2'
  'winxp|HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts|1'
)
for row in "${versions[@]}"; do
  IFS='|' read -r version fonts links <<<"$row"
  winecfg -v "$version" </dev/null >>"$e2e_dir/winecfg.log" 2>&1 || e2e_fail "winecfg -v $version"
  snapshot_take "$version-before"

  install_run versions '/a'
  e2e_wait_exit 60
  rm -f "$c/run-versions.cmd"
  install_expect_file "$version: installed" "$dir\\bin\\versions.exe"
  e2e_expect_equal "$version: the font's value" versions.ttf "$(reg_value "$fonts" "$face")"
  e2e_expect_equal "$version: the start-menu links" "$links" \
    "$(find "$c/ProgramData" "$c/users" -iname 'Versions.lnk' 2>/dev/null | wc -l)"

  uninstall_quietly "$name"
  uninstall_wait_gone "$dir\\uninst.exe" || e2e_fail "$version: the uninstaller is left"
  uninstall_wait_gone "$dir" || e2e_fail "$version: the installation folder is left"
  reg_has_value "$fonts" "$face" && e2e_fail "$version: the font's value is left"
  install_expect_no_file "$version: the font" 'C:\windows\Fonts\versions.ttf'
  e2e_expect_equal "$version: the start-menu folders" "" "$(menu_folders)"
  snapshot_take "$version-after"
  snapshot_compare "$version: the machine as before" "$version-before" "$version-after"
done

e2e_finish
