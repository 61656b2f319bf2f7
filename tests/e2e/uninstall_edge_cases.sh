#!/usr/bin/env bash
# tests/e2e/uninstall_edge_cases.sh: the uninstaller against uninstall entries made by hand, as
# another builder or a damaged machine leaves them: no key, a blank location, a "ProductFlags" of
# '1,536' (automatic, whole directory, no record), the product key 'Acme\Editor' beside a sibling,
# shared counts of 3 and 1 with the keep mark and an entry without a count, directory lines listed
# parent first, a blank display name with an association to put back, and the whole-directory
# option against Program Files and the Windows directory.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
entries='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
counts='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
runs=0

# entry NAME LOCATION FLAGS [NAME VALUE]...: an uninstall key with the values the uninstaller reads.
entry() {
  local key="$entries\\$1"
  wine reg add "$key" /v UninstallString /d "\"C:\\un.exe\" /u:\"$1\"" /f >/dev/null 2>&1
  wine reg add "$key" /v InstallLocation /d "$2" /f >/dev/null 2>&1
  wine reg add "$key" /v ProductFlags /d "$3" /f >/dev/null 2>&1
  shift 3
  while [ $# -ge 2 ]; do
    wine reg add "$key" /v "$1" /d "$2" /f >/dev/null 2>&1
    shift 2
  done
}

# uninstall NAME: starts a fresh copy of the stub, C:\un-N.exe /u:"NAME" (a clean run's
# self-delete batch deletes its own copy).
uninstall() {
  runs=$((runs + 1))
  cp "$e2e_stub" "$c/un-$runs.exe"
  printf '@C:\\un-%s.exe /u:"%s"\r\n' "$runs" "$1" >"$c/run-un.cmd"
  e2e_start cmd /c 'C:\run-un.cmd'
}

# --- no such key: the first warning, nothing changes, no self-delete ---
uninstall Acme
e2e_expect_equal "missing: the warning" "No product named 'Acme' is installed." "$(e2e_box_text Error)"
e2e_click Error 1
e2e_wait_exit 30
sleep 3
install_expect_file "missing: the uninstaller is not deleted" 'C:\un-1.exe'

# --- a blank location: the third warning, the key stays ---
entry 'Acme Blank' ' ' 0 DisplayName '   '
uninstall 'Acme Blank'
e2e_expect_equal "blank: the warning names the key (blank display name)" \
  $'The uninstall information for Acme Blank is corrupt.\r\n\r\nThe uninstallation cannot be performed.' \
  "$(e2e_box_text Error)"
e2e_click Error 1
e2e_wait_exit 30
reg_key_exists "$entries\\Acme Blank" || e2e_fail "blank: the key is gone"

# --- '1,536': automatic, the whole directory (no record), product keys, shared counts ---
mkdir -p "$c/Forged/Data/Sub" "$c/Shared"
printf 'x' >"$c/Forged/Data/Sub/f.txt"
printf 'made later' >"$c/Forged/later.log"
for f in s3 s1 keep novalue; do printf '%s' "$f" >"$c/Shared/$f.dll"; done
printf 'C:\\Forged\\Data\\Sub\\f.txt\r\n' >"$c/Forged/Uninstall.DAT"
wine reg add "$counts" /v 'C:\Shared\s3.dll' /t REG_DWORD /d 3 /f >/dev/null 2>&1
wine reg add "$counts" /v 'C:\Shared\s1.dll' /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add "$counts" /v 'C:\Shared\keep.dll' /t REG_DWORD /d 1 /f >/dev/null 2>&1
for root in HKLM HKCU; do
  wine reg add "$root\\Software\\Acme\\Editor\\Sub" /v v /d 1 /f >/dev/null 2>&1
done
wine reg add 'HKLM\Software\Acme\Other' /v v /d 1 /f >/dev/null 2>&1
entry 'Acme Forged' 'C:\Forged' '1,536' ProductRegistry 'Acme\Editor' \
  SharedFiles '"C:\Shared\s3.dll";"C:\Shared\s1.dll";"C:\Shared\keep.dll ";"C:\Shared\novalue.dll"'
uninstall 'Acme Forged'
e2e_wait_exit 60
reg_key_exists "$entries\\Acme Forged" && e2e_fail "forged: the key is left"
install_expect_no_file "forged: the whole directory (no record: the old rule)" 'C:\Forged'
e2e_expect_equal "forged: count 3 becomes 2" 2 "$(reg_value "$counts" 'C:\Shared\s3.dll')"
install_expect_file "forged: the file of count 3 stays" 'C:\Shared\s3.dll'
reg_has_value "$counts" 'C:\Shared\s1.dll' && e2e_fail "forged: the value of count 1 is left"
install_expect_no_file "forged: the file of count 1 goes" 'C:\Shared\s1.dll'
reg_has_value "$counts" 'C:\Shared\keep.dll' && e2e_fail "forged: the keep mark's value is left"
install_expect_file "forged: the file with the keep mark stays" 'C:\Shared\keep.dll'
install_expect_file "forged: the entry without a count stays" 'C:\Shared\novalue.dll'
reg_key_exists 'HKLM\Software\Acme\Editor' && e2e_fail "forged: HKLM's product key is left"
reg_key_exists 'HKCU\Software\Acme\Editor' && e2e_fail "forged: HKCU's product key is left"
reg_key_exists 'HKLM\Software\Acme\Other' || e2e_fail "forged: the sibling key went"
reg_key_exists 'HKCU\Software\Acme' && e2e_fail "forged: HKCU's emptied Software\\Acme is left"

# --- directory lines parent first: the child goes first, then the parent; never InstallDir ---
mkdir -p "$c/Dirs/Data/Sub"
printf 'x' >"$c/Dirs/Data/Sub/f.txt"
printf 'user' >"$c/Dirs/user.txt"
printf '~C:\\Dirs\\Data\r\n~C:\\Dirs\\Data\\Sub\r\nC:\\Dirs\\Data\\Sub\\f.txt\r\n' >"$c/Dirs/Uninstall.DAT"
entry 'Acme Dirs' 'C:\Dirs' 512
uninstall 'Acme Dirs'
e2e_wait_exit 60
e2e_expect_equal "dirs: only the user's file is left" "./user.txt" "$(cd "$c/Dirs" && find . -mindepth 1)"

# --- a blank display name: the key's name names the backup values that are put back ---
mkdir -p "$c/Nameless"
printf '[Strings]\r\n[Associations]\r\n.acmenl~!~acmenlfile~!~open\r\n' >"$c/Nameless/Uninstall.DAT"
wine reg add 'HKCR\.acmenl' /ve /d acmenlfile /f >/dev/null 2>&1
wine reg add 'HKCR\.acmenl' /v 'Acme Nameless Backup' /d oldfile /f >/dev/null 2>&1
wine reg add 'HKCR\.acmenl' /v 'Backup' /d other /f >/dev/null 2>&1
entry 'Acme Nameless' 'C:\Nameless' 512 DisplayName '  '
uninstall 'Acme Nameless'
e2e_wait_exit 60
e2e_expect_equal "nameless: the extension's class is back" oldfile "$(reg_value 'HKCR\.acmenl')"
reg_has_value 'HKCR\.acmenl' 'Acme Nameless Backup' && e2e_fail "nameless: the backup value is left"
e2e_expect_equal "nameless: another product's backup stays" other "$(reg_value 'HKCR\.acmenl' Backup)"

# --- the whole directory against Program Files and the Windows directory: refused ---
for folder in 'Program Files' windows; do
  printf 'marker' >"$c/$folder/marker.txt"
  entry "Acme $folder" "C:\\$folder" 1536
  uninstall "Acme $folder"
  e2e_wait_exit 60
  install_expect_file "$folder: nothing of it removed" "C:\\$folder\\marker.txt"
done
[ -d "$c/Program Files/Common Files" ] || e2e_fail "program files: Common Files went"
[ -d "$c/windows/system32" ] || e2e_fail "windows: system32 went"

e2e_finish
