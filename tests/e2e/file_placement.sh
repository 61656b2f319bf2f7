#!/usr/bin/env bash
# tests/e2e/file_placement.sh: the placement rules against files already on disk: the four
# existence modes with the file present and absent; the version and date rules (a system file with
# version '5,0,2,1' against caption '5.0.2.1', a versioned file with a greater version but an older
# stamp, one newer in both); shared files by date; the stamp and attributes applied; a read-only
# file left alone and reported without the attribute reset, replaced with it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c
system32=$c/windows/system32

# A small program whose version resource reads "5,0,2,1".
versioned=$e2e_dir/ver5021.dll
cat >"$e2e_dir/ver.rc" <<'EOF_RC'
#include <winver.h>
1 VERSIONINFO
FILEVERSION 5,0,2,1
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "FileVersion", "5,0,2,1"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0409, 0x04E4
  END
END
EOF_RC
printf 'int main(void) { return 0; }\n' >"$e2e_dir/ver.c"
i686-w64-mingw32-windres -O coff "$e2e_dir/ver.rc" "$e2e_dir/ver.o" &&
  i686-w64-mingw32-gcc -Os -s "$e2e_dir/ver.c" "$e2e_dir/ver.o" -o "$versioned" ||
  e2e_abort "could not build the versioned program"

# The files on disk before the installation.
mkdir -p "$c/Place" "$c/Shared"
for name in always never ifexists ifmissing; do
  printf 'old\r\n' >"$c/Place/${name}_present.txt"
done
cp "$versioned" "$system32/same5021.dll"
cp "$versioned" "$c/Place/olderstamp.dll"
cp "$versioned" "$c/Place/newer.dll"
printf 'old\r\n' >"$c/Shared/shared_new.txt"
touch -d '2020-01-01 00:00:00' "$c/Shared/shared_new.txt"
printf 'old\r\n' >"$c/Shared/shared_old.txt"
printf 'old\r\n' >"$c/Shared/shared_nostamp.txt"

install_new_project place
install_file new.txt "new"
{
  cat <<'EOF_TOML'
[product]
name = "Placement Test"
install_dir = "Placement Test"
shared_dir = 'C:\Shared'
options = ["uninstall", "log-always", "no-completion-message"]
EOF_TOML
  for mode in always never if-exists if-missing; do
    for state in absent present; do
      printf '\n[[files]]\nsource = "new.txt"\nname = "%s_%s.txt"\nplace = "%s"\n' \
        "${mode//-/}" "$state" "$mode"
    done
  done
  cat <<'EOF_TOML'

[[files]]
source = "new.txt"
name = "same5021.dll"
kind = "system"
caption = "5.0.2.1"
stamp = "2030-01-01 00:00:00"

[[files]]
source = "new.txt"
name = "olderstamp.dll"
kind = "install-versioned"
caption = "5.0.2.2"
stamp = "2001-01-01 00:00:00"

[[files]]
source = "new.txt"
name = "newer.dll"
kind = "install-versioned"
caption = "5.0.2.2"
stamp = "2030-01-01 12:34:56"

[[files]]
source = "new.txt"
name = "shared_new.txt"
kind = "shared"
stamp = "2024-05-31 18:30:00"

[[files]]
source = "new.txt"
name = "shared_old.txt"
kind = "shared"
stamp = "2001-01-01 00:00:00"

[[files]]
source = "new.txt"
name = "shared_nostamp.txt"
kind = "shared"
stamp = "none"

[[files]]
source = "new.txt"
name = "attributes.txt"
attributes = ["read-only", "hidden"]
EOF_TOML
} >"$install_project/place.toml"
install_build place
install_run place '/a /d:"C:\Place"'
e2e_wait_exit 60

# expect_content WHAT WINDOWS-PATH TEXT ("-" for no file)
expect_content() {
  if [ "$3" == "-" ]; then
    install_expect_no_file "$1" "$2"
  else
    e2e_expect_equal "$1: $2" "$3" "$(install_text "$2")"
  fi
}
expect_content "always, absent: placed" 'C:\Place\always_absent.txt' new
expect_content "always, present: replaced" 'C:\Place\always_present.txt' new
expect_content "never, absent" 'C:\Place\never_absent.txt' -
expect_content "never, present: kept" 'C:\Place\never_present.txt' old
expect_content "if it exists, absent" 'C:\Place\ifexists_absent.txt' -
expect_content "if it exists, present: replaced" 'C:\Place\ifexists_present.txt' new
expect_content "if it is missing, absent: placed" 'C:\Place\ifmissing_absent.txt' new
expect_content "if it is missing, present: kept" 'C:\Place\ifmissing_present.txt' old

cmp -s "$versioned" "$system32/same5021.dll" ||
  e2e_fail "kind 6, '5,0,2,1' against caption '5.0.2.1': the file on disk was replaced"
cmp -s "$versioned" "$c/Place/olderstamp.dll" ||
  e2e_fail "a greater version with an older stamp: the file on disk was replaced"
expect_content "newer in version and date: replaced" 'C:\Place\newer.dll' new
e2e_expect_equal "the stamp is the file's write time" "2030-01-01 12:34:56" \
  "$(date -r "$c/Place/newer.dll" '+%Y-%m-%d %H:%M:%S')"
expect_content "shared, older on disk: replaced" 'C:\Shared\shared_new.txt' new
expect_content "shared, newer on disk: kept" 'C:\Shared\shared_old.txt' old
expect_content "shared, a stamp without date: replaced" 'C:\Shared\shared_nostamp.txt' new
attributes=$(wine cmd /c attrib 'C:\Place\attributes.txt' 2>/dev/null | sed 's/C:.*//' |
  tr -d ' \r')
e2e_expect_equal "attributes applied under the mask, archive kept" "AHR" "$attributes"

log=$(install_text 'C:\Place\Install.LOG')
for line in \
  'C:\windows\system32\same5021.dll was not installed because its version is not newer.' \
  'C:\Place\olderstamp.dll was not installed because its date is not newer.' \
  'C:\Place\newer.dll is out of date and will be replaced.' \
  'C:\Shared\shared_new.txt is out of date and will be replaced.' \
  'C:\Shared\shared_old.txt is up to date.' \
  'C:\Shared\shared_nostamp.txt is out of date and will be replaced.'; do
  grep -qxF "$line" <<<"$log" || e2e_fail "the log lacks the line: $line"
done
grep -q 'always_present\|ifmissing' <<<"$log" &&
  e2e_fail "install-folder files got a placement line"
e2e_expect_equal "the shared files are counted" "0x1" \
  "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs' \
      /v 'C:\Shared\shared_new.txt' 2>/dev/null | tr -d '\r' | awk '/REG_DWORD/ {print $3}')"

# --- a read-only file on disk, without and with the attribute reset (bit 19) ---
readonly_project() {  # readonly_project NAME OPTIONS
  install_new_project "$1"
  install_file ro.txt "new"
  printf '[product]\nname = "Read-only Test"\noptions = [%s]\n\n[[files]]\nsource = "ro.txt"\n' \
    "$2" >"$install_project/$1.toml"
  install_build "$1"
  mkdir -p "$c/$1"
  printf 'old\r\n' >"$c/$1/ro.txt"
  wine cmd /c attrib +r "C:\\$1\\ro.txt" >/dev/null 2>&1
}
readonly_project keep '"no-completion-message"'
install_run keep '/a /d:"C:\keep"'
e2e_wait_exit 60
expect_content "read-only without bit 19: kept" 'C:\keep\ro.txt' old
e2e_expect_contains "read-only without bit 19: reported" \
  $'Could not create C:\\keep\\ro.txt\nAccess denied.' "$(install_text 'C:\keep\Install.LOG')"
readonly_project reset '"no-completion-message", "reset-attributes-on-retry"'
install_run reset '/a /d:"C:\reset"'
e2e_wait_exit 60
expect_content "read-only with bit 19: replaced" 'C:\reset\ro.txt' new
install_expect_no_file "read-only with bit 19: a clean run writes no log" 'C:\reset\Install.LOG'
ls "$c/keep" "$c/reset" "$c/Place" | grep -qi '^zpk' && e2e_fail "a temporary file was left behind"

e2e_finish
