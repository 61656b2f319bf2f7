#!/usr/bin/env bash
# tests/e2e/actions_uninstall_entry.sh: the uninstall registration of a rich project: the
# uninstaller program, the uninstall key value by value, Uninstall.DAT byte for byte; then a second
# and a third installation over the first (values that disappear, values that stay, shared-file
# counts and fonts that the uninstaller can release); the quoted uninstall command run as Windows'
# list of programs runs it; a failed write of Uninstall.DAT keeps the old file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_uninstall.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Rich Key'
counts='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
dir='C:\Program Files\Acme Rich'
uninstaller="$dir\\Uninstall\\uninst.exe"
shared='C:\Program Files\Common Files\Acme Shared'

# project NAME VERSION PUBLISHER EXTRA-VALUES [OPTIONS]: the rich product; the later installations
# change its version, its publisher and its own uninstall values.
project() {
  install_new_project "$1"
  install_file bin/rich.exe "rich program"
  install_file common.dll "shared library"
  cp "$XARU_SOURCE/examples/demo/fonts/DejaVuSansMono-Oblique.ttf" "$install_project/rich.ttf"
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme Rich"
version = "$2"
publisher = "$3"
install_dir = "Acme Rich"
start_menu = "Acme\\\\Rich"
registry_key = "Acme\\\\Rich"
shared_dir = "Acme Shared"
uninstall_key = "Acme Rich Key"
main_program = "bin/rich.exe"
about_url = "https://acme.example/rich"
help_url = "https://acme.example/rich/help"
shortcuts = "all-users"
options = ["uninstall", "log-always", "no-completion-message", "save-background-bitmap"${5:-}]

[appearance]
taskbar_text = "Acme Rich Setup"
title_color = "#102030"
top_color = "#000080"
bottom_color = "#008000"
title_shadow = 2
title_position = "top-right"
title_font = "Arial"
bitmap_size = 40
stretch_mode = "tile"

[uninstaller]
subdir = "Uninstall"
name = "uninst.exe"
file_time = "2024-05-31 18:30:00"

[batches]
uninstall_1 = "echo one\\necho two"
uninstall_2 = "echo 100%"

[[files]]
source = "bin/rich.exe"
name = "bin/rich.exe"

[[files]]
source = "common.dll"
kind = "shared"

[[files]]
source = "rich.ttf"
kind = "font"
caption = "Rich Mono Oblique (TrueType)"

$4

[languages.English]
messages = $(uninstall_messages)
EOF_TOML
  install_build "$1"
}

project first 2.15 Acme '
[[uninstall_values]]
name = "Comments"
value = "100% rich, in %InstallDir%"

[[uninstall_values]]
name = "Contact"
kind = "expandable"
value = "%InstallDir%\\contact.txt"

[[uninstall_values]]
name = "Zero"
kind = "number"
value = 0

[[uninstall_values]]
name = "Flag"
kind = "number"
value = 7'
# key_without_date: the uninstall key's values sorted by name (wine lists them so anyway), the
# install date ("m/d/y h:ii:ssap") replaced by its form.
key_without_date() {
  reg_values "$key" |
    sed -E 's#^InstallDate\|REG_SZ\|[0-9]{1,2}/[0-9]{1,2}/[0-9]{2} [0-9]{1,2}:[0-9]{2}:[0-9]{2}[ap]$#InstallDate|REG_SZ|m/d/y h:ii:ssap#' |
    LC_ALL=C sort
}

expected_strings() {
  local n
  printf '\r\n\r\n[Strings]\r\n'
  for n in 10 15 20 30 34 35 39 49 53 55 56 57 58 59 67 68 69 70 71 74; do
    case $n in 10 | 56 | 59) printf '~%s\r\nU%s %%s\r\n' "$n" "$n" ;; *) printf '~%s\r\nU%s\r\n' "$n" "$n" ;; esac
  done
}

# expect_uninstall_data WHAT: Uninstall.DAT byte for byte.
expect_uninstall_data() {
  local expected actual
  expected=$( { printf '~%s\\bin\r\n%s\\bin\\rich.exe\r\n' "$dir" "$dir"; expected_strings; } | od -An -c)
  actual=$(od -An -c <"$(install_unix "$dir\\Uninstall\\Uninstall.DAT")")
  e2e_expect_equal "$1: Uninstall.DAT byte for byte" "$expected" "$actual"
}

shared_count() { reg_value "$counts" "$shared\\common.dll"; }

# --- the first installation ---
install_run first '/a'
e2e_wait_exit 60
e2e_expect_equal "first: exit code" 1 "$e2e_exit_code"
install_expect_file "first: the uninstaller program" "$uninstaller"
e2e_expect_equal "first: the uninstaller's stamp" "2024-05-31 18:30:00" \
  "$(date -r "$(install_unix "$uninstaller")" '+%Y-%m-%d %H:%M:%S')"
e2e_expect_equal "first: the uninstaller is the stub without its archive" "MZ" \
  "$(head -c 2 "$(install_unix "$uninstaller")")"
common_values="BitmapSize|REG_DWORD|40
BottomColor|REG_DWORD|32768
Contact|REG_EXPAND_SZ|$dir\\contact.txt
DisplayIcon|REG_SZ|$dir\\bin\\rich.exe
DisplayName|REG_SZ|Acme Rich
DisplayTitle|REG_SZ|Acme Rich
EstimatedSize|REG_DWORD|248
HelpLink|REG_SZ|https://acme.example/rich/help
InstallDate|REG_SZ|m/d/y h:ii:ssap
InstallLocation|REG_SZ|$dir
MonoColor|REG_DWORD|0
NoModify|REG_DWORD|1
NoRepair|REG_DWORD|1
ProductFlags|REG_SZ|144115188080083044
ProductFonts|REG_SZ|\"Rich Mono Oblique (TrueType)\" \"rich.ttf\" 
ProductRegistry|REG_SZ|Acme\\Rich
ProductStartMenu|REG_SZ|Acme\\Rich
QuietUninstallString|REG_SZ|\"$uninstaller\" /a /u:\"Acme Rich Key\"
SharedFiles|REG_SZ|\"$shared\\common.dll\"
SharedPath|REG_SZ|$shared
ShortcutMode|REG_DWORD|1
StretchMode|REG_DWORD|3
TaskbarText|REG_SZ|Acme Rich Setup
TitleColor|REG_DWORD|3153936
TitleFont|REG_SZ|Arial
TitlePosition|REG_DWORD|3
TitleShadow|REG_DWORD|2
TopColor|REG_DWORD|8388608
URLInfoAbout|REG_SZ|https://acme.example/rich
UninstallBatch1|REG_SZ|echo one\\r\\necho two
UninstallBatch2|REG_SZ|echo 100%
UninstallString|REG_SZ|\"$uninstaller\" /u:\"Acme Rich Key\"
UninstallSubdir|REG_SZ|Uninstall
VersionMajor|REG_DWORD|2
VersionMinor|REG_DWORD|15
XaruCreatedInstallDir|REG_DWORD|1"
expected=$(LC_ALL=C sort <<<"$common_values
Comments|REG_SZ|100% rich, in $dir
DisplayVersion|REG_SZ|2.15
Flag|REG_DWORD|7
InstallSource|REG_SZ|C:\\first.exe
Publisher|REG_SZ|Acme")
e2e_expect_equal "first: the uninstall key value by value" "$expected" "$(key_without_date)"
expect_uninstall_data first
e2e_expect_equal "first: the shared file is counted once" 1 "$(shared_count)"

# --- a second installation over the first: no dot in the version, no publisher, fewer values ---
project second 3 '' '
[[uninstall_values]]
name = "Contact"
value = "mail"

[[uninstall_values]]
name = "Flag"
kind = "number"
value = "none"'
install_run second '/a'
e2e_wait_exit 60
e2e_expect_equal "second: exit code" 1 "$e2e_exit_code"
e2e_expect_contains "second: a reinstallation" "Install type: Reinstall" \
  "$(install_text "$dir\\Uninstall\\Install.LOG")"
# Publisher goes (empty), Flag goes (no number), VersionMajor and VersionMinor stay (not written),
# Comments stays (no longer listed), Contact becomes plain text.
expected=$(LC_ALL=C sort <<<"$common_values
Comments|REG_SZ|100% rich, in $dir
DisplayVersion|REG_SZ|3
InstallSource|REG_SZ|C:\\second.exe" | sed 's/^Contact|.*/Contact|REG_SZ|mail/')
e2e_expect_equal "second: the uninstall key value by value" "$expected" "$(key_without_date)"
expect_uninstall_data second
e2e_expect_equal "second: the shared file is still counted once" 1 "$(shared_count)"

# --- a third installation: the counts and the texts the uninstaller releases them by stay ---
install_run second '/a'
e2e_wait_exit 60
e2e_expect_equal "third: the uninstall key value by value" "$expected" "$(key_without_date)"
e2e_expect_equal "third: the shared file is still counted once" 1 "$(shared_count)"

# --- the uninstall commands run as Windows' list of programs runs them ---
# A program planted at C:\Program.exe would run instead of an unquoted path with blanks.
cp "$XARU_BUILD/startup_probe.exe" "$c/Program.exe"
relative=${key#HKLM\\}
# UninstallString: the uninstaller starts and asks first; No ends it without a change (exit code 1),
# so it understood /u:"Acme Rich Key".
from=$(( $(wc -l <"$e2e_dir/program.log" 2>/dev/null || echo 0) + 1 ))
e2e_start "$XARU_BUILD/run_command_line.exe" "$relative" UninstallString 30
e2e_click U55 7
e2e_wait_exit 60
e2e_expect_equal "UninstallString: the uninstaller starts" "started: $uninstaller" \
  "$(tail -n "+$from" "$e2e_dir/program.log" | tr -d '\r' | grep '^started: ')"
e2e_expect_equal "UninstallString: declined, the uninstaller ends (exit code 1)" 1 "$e2e_exit_code"
# QuietUninstallString: the uninstaller starts and removes the product; it is installed again.
started=$(wine "$XARU_BUILD/run_command_line.exe" "$relative" QuietUninstallString 60 2>/dev/null |
  tr -d '\r' | grep '^started: ')
e2e_expect_equal "QuietUninstallString: the uninstaller starts" "started: $uninstaller" "$started"
reg_key_exists "$key" && e2e_fail "QuietUninstallString: the product is still registered"
for _ in $(seq 150); do [ -e "$(install_unix "$uninstaller")" ] || break; sleep 0.2; done
install_run second '/a'
e2e_wait_exit 60
# The unquoted form of the same command shows what the quotes prevent.
wine reg add "$key" /v Unquoted /d "$uninstaller /u:\"Acme Rich Key\"" /f >/dev/null 2>&1
started=$(wine "$XARU_BUILD/run_command_line.exe" "$relative" Unquoted 20 2>/dev/null | tr -d '\r')
e2e_expect_equal "unquoted: the planted program runs instead" 'started: C:\Program.exe' "$started"
wine reg delete "$key" /v Unquoted /f >/dev/null 2>&1
rm -f "$c/Program.exe"

# --- Uninstall.DAT held by another program: the old file stays whole, and the failure is reported ---
data="$dir\\Uninstall\\Uninstall.DAT"
printf 'C:\\earlier\\list.txt\r\n' >"$(install_unix "$data")"  # what a new write would change
before=$(od -An -c <"$(install_unix "$data")")
rm -f "$e2e_dir/held"
wine "$XARU_BUILD/file_holder.exe" 'C:\held' 60 "$data" </dev/null >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -e "$c/held" ] && break; sleep 0.1; done
install_run second '/a'
e2e_wait_exit 60
rm -f "$c/held"
wait "$holder"
e2e_expect_equal "held: Uninstall.DAT kept as it was" "$before" "$(od -An -c <"$(install_unix "$data")")"
e2e_expect_contains "held: the failure names the file" "$data" "$(install_text "$dir\\Uninstall\\Install.LOG" | tail -n 8)"
ls "$(install_unix "$dir\\Uninstall")" | grep -qi '^zpk' && e2e_fail "held: a temporary file was left behind"

# --- the uninstaller held by a running program: staged for the next restart, the key written ---
project held 3 '' '' ', "restart-question-in-automatic-mode"'
rm -f "$c/held"
wine "$XARU_BUILD/file_holder.exe" 'C:\held' 60 "$uninstaller" </dev/null >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -e "$c/held" ] && break; sleep 0.1; done
install_run held '/a'
e2e_expect_contains "held uninstaller: the restart question" "Do you want to restart it now?" \
  "$(e2e_box_text U20)"  # the question's caption is message 20
e2e_click U20 7
e2e_wait_exit 60
rm -f "$c/held"
wait "$holder"
e2e_expect_contains "held uninstaller: staged for replacement" \
  "\"$uninstaller\" has been successfully registered for replacement." "$(install_text "$dir\\Uninstall\\Install.LOG")"
e2e_expect_equal "held uninstaller: the key is written all the same" 'C:\held.exe' "$(reg_value "$key" InstallSource)"

e2e_finish
