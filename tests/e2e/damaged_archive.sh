#!/usr/bin/env bash
# tests/e2e/damaged_archive.sh: an installer whose archive is damaged in a way that has a
# CorruptArchive code shows the corrupt-archive text with that code and ends; one whose ".xaru"
# section entry is renamed shows the no-archive text.
source "$(dirname "$0")/lib.sh"
: "${XARBUILD:?XARBUILD must name the host builder}"
e2e_setup

project=$e2e_dir/project
mkdir -p "$project"
printf 'Read me first.\r\n' >"$project/readme.txt"
cat >"$project/acme.toml" <<'TOML'
[product]
name = "Acme Editor"
options = ["check-stub"]

[[files]]
source = "readme.txt"
TOML
good=$e2e_dir/good.exe
"$XARBUILD" "$project/acme.toml" -o "$good" --stub "$e2e_stub" >"$e2e_dir/build.log" 2>&1 ||
  e2e_abort "the build failed: $(cat "$e2e_dir/build.log")"
inspect=$("$XARBUILD" inspect "$good")
value_of() { sed -n "s/^$1 = \([0-9]*\).*/\1/p" <<<"$inspect"; }
section=$(( $(sed -n 's/.*raw data at \(0x[0-9A-F]*\),.*/\1/p' <<<"$inspect") ))
data_start=$(value_of DataStart)
settings_at=$(( data_start - $(value_of SettingsSize) ))
# The ".xaru" entry is the last of the section table: 40 bytes before the slot after it.
pe=$(( $(od -An -tu4 -j60 -N4 "$good") ))
sections=$(( $(od -An -tu2 -j$((pe + 6)) -N2 "$good") ))
optional=$(( $(od -An -tu2 -j$((pe + 20)) -N2 "$good") ))
entry=$(( pe + 24 + optional + 40 * (sections - 1) ))
# The settings block is XORed with the settings key: its declared unpacked size is the word after
# its magic.
settings_key=$(( $(od -An -tu4 -j$((section + 12)) -N4 "$good") ))
unpacked_at=$(( section + settings_at + 4 ))

# put_u32 FILE OFFSET VALUE: writes a little-endian 32-bit value.
put_u32() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(( $3 & 255 )) $(( $3 >> 8 & 255 )) \
    $(( $3 >> 16 & 255 )) $(( $3 >> 24 & 255 )))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

corrupt=$'This installation program is corrupt.  This is usually caused by a faulty download, but it can also be caused by a virus on your computer.  The installation cannot proceed.\r\n\r\nDelete the corrupted installer (to prevent caching), then re-download it.  If the problem persists, check your system for viruses.\r\n\r\nError code: '

# name|code|damage (a command run on the copy $copy)
cases=(
  "magic|20|put_u32 \$copy $section 0x12345678"
  "settings-size-zero|22|put_u32 \$copy $((section + 8)) 0"
  "payload-end-negative|45|put_u32 \$copy $((section + 20)) 0x80000000"
  "file-count-negative|27|put_u32 \$copy $((section + 24)) 0xFFFFFFFF"
  "data-size-negative|29|put_u32 \$copy $((section + 28)) 0xFFFFFFFF"
  "file-size-too-large|28|put_u32 \$copy $((section + 36)) 0x40000001"
  "payload-end-past-section|83|put_u32 \$copy $((section + 20)) 0x7FFFFFFF"
  "settings-not-packed|47|e2e_flip_byte \$copy $((section + settings_at))"
  "stub-checksum|40|e2e_flip_byte \$copy 64"
  "settings-unpacked-3FFFFFFF|47|put_u32 \$copy $unpacked_at $(( 0x3FFFFFFF ^ settings_key ))"
  "settings-unpacked-30000000|47|put_u32 \$copy $unpacked_at $(( 0x30000000 ^ settings_key ))"
)
# A DataSize that no buffer can hold is found when the file data is put together, after the
# questions: these cases run in automatic mode.
cases+=(
  "data-size-3FFFFFF0|90|put_u32 \$copy $((section + 28)) 0x3FFFFFF0|/a"
)
for entry_case in "${cases[@]}"; do
  IFS="|" read -r name code damage switches <<<"$entry_case"
  copy=$e2e_dir/prefix/drive_c/$name.exe
  cp "$good" "$copy"
  eval "$damage"
  # shellcheck disable=SC2086  # no switches, or one word
  e2e_start "$(e2e_c_path "$name.exe")" $switches
  text=$(e2e_box_text "FATAL ERROR")
  e2e_shot "$name"
  e2e_expect_equal "$name: the corrupt-archive text with code $code" "$corrupt$code" "$text"
  e2e_click "FATAL ERROR" 1
  e2e_wait_exit
  e2e_expect_equal "$name: exit code" 1 "$e2e_exit_code"
done

# The section name is compared byte-exactly: ".XARU" is no payload.
copy=$e2e_dir/prefix/drive_c/renamed.exe
cp "$good" "$copy"
printf '.XARU' | dd of="$copy" bs=1 seek="$entry" conv=notrunc status=none
e2e_start "$(e2e_c_path renamed.exe)"
text=$(e2e_box_text "FATAL ERROR")
e2e_expect_contains "renamed section: the no-archive text" "There is no installation archive present." "$text"
e2e_click "FATAL ERROR" 1
e2e_wait_exit

e2e_finish
