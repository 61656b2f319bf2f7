#!/usr/bin/env bash
# tests/e2e/data_integrity.sh: the integrity record of our builder's installers under /a. Two
# aligned words swapped in the stored data (plain and packed) end with code 55 although the word
# sum still matches; an installer cut short with its data outside the image ends with code 92, and
# a volume cut short with code 93 naming the volume (data stored plain, and packed, which is read
# through the ring), both without a prompt for a disk that never
# existed; a volume held open by another program, or a folder of the volume's name, is prompted for
# with the path and the system's reason, and is taken once it is there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c

install_new_project integrity
head -c 100000 /dev/urandom >"$install_project/random.bin"
install_file small.txt "A small file"
write_project() {  # write_project NAME EXTRA-TOML
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Integrity Test"
install_dir = "Integrity Test"

$2

[[files]]
source = "random.bin"

[[files]]
source = "small.txt"
EOF_TOML
}

# data_offset INSTALLER: the file offset of the stored data (in the image).
data_offset() {
  local inspect section
  inspect=$("$XARBUILD" inspect "$1")
  section=$(( $(sed -n 's/.*raw data at \(0x[0-9A-F]*\),.*/\1/p' <<<"$inspect") ))
  echo $(( section + $(sed -n 's/^DataStart = \([0-9]*\).*/\1/p' <<<"$inspect") ))
}
# swap_words FILE A B: exchanges the 4 bytes at offsets A and B.
swap_words() {
  local a b
  a=$(dd if="$1" bs=1 skip="$2" count=4 status=none | od -An -tx1 | tr -d ' \n')
  b=$(dd if="$1" bs=1 skip="$3" count=4 status=none | od -An -tx1 | tr -d ' \n')
  [ "$a" != "$b" ] || e2e_abort "the words to swap are equal"
  printf "$(sed 's/../\\x&/g' <<<"$b")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
  printf "$(sed 's/../\\x&/g' <<<"$a")" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none
}
# expect_corrupt WHAT NAME DIR CODE [TEXT]: the run ends with the corrupt-archive box of CODE (and
# TEXT in it), no prompt came, and nothing was installed.
expect_corrupt() {
  install_run "$2" "/a /d:\"$3\""
  local box
  box=$(e2e_box_text 'FATAL ERROR')
  e2e_expect_contains "$1: the corrupt-archive box" "Error code: $4" "$box"
  [ -z "${5:-}" ] || e2e_expect_contains "$1: the box names the damaged file" "$5" "$box"
  e2e_click 'FATAL ERROR' 1
  e2e_wait_exit 30
  install_expect_no_file "$1: nothing is placed" "$3\\small.txt"
}

# --- swapped aligned words: the word sum cannot see them, the record's hash can ---
for packing in false true; do
  write_project "swap-$packing" $'[data]\npacking = '"$packing"
  install_build "swap-$packing"
  at=$(data_offset "$c/swap-$packing.exe")
  swap_words "$c/swap-$packing.exe" $((at + 4096)) $((at + 4104))
  expect_corrupt "words swapped (packing $packing)" "swap-$packing" "C:\\Swap$packing" 55
done

# --- the installer cut short, data outside the image (packed: read through the ring) ---
for packing in false true; do
  write_project "cut-$packing" $'[data]\noutside_image = true\npacking = '"$packing"
  install_build "cut-$packing"
  truncate -s -1000 "$c/cut-$packing.exe"
  expect_corrupt "an installer cut short (packing $packing)" "cut-$packing" "C:\\Cut$packing" 92
done

# --- volumes: one cut short, one held open, a folder of a volume's name ---
write_project volumes $'[volumes]\nsize = "40KB"\ninstaller_size = "'$((($(stat -c %s "$e2e_stub") + 4095) / 4096 * 4096 + 45056))$'"\n[data]\npacking = false'
install_build volumes
[ -f "$c/DISK2.XAR" ] && [ -f "$c/DISK3.XAR" ] || e2e_abort "the build made no two volumes"
cp "$c/DISK2.XAR" "$e2e_dir/DISK2.XAR"
truncate -s -100 "$c/DISK2.XAR"
expect_corrupt "a volume cut short" volumes 'C:\Short' 93 'C:\DISK2.XAR'

# The same with packed data, whose volumes are read in pieces for the ring.
write_project volumes-packed $'[volumes]\nsize = "40KB"\nbase_name = "PACKED"\ninstaller_size = "'$((($(stat -c %s "$e2e_stub") + 4095) / 4096 * 4096 + 45056))$'"'
install_build volumes-packed
[ -f "$c/PACKED2.XAR" ] || e2e_abort "the packed build made no volume"
truncate -s -100 "$c/PACKED2.XAR"
expect_corrupt "a packed volume cut short" volumes-packed 'C:\ShortPacked' 93 'C:\PACKED2.XAR'

cp "$e2e_dir/DISK2.XAR" "$c/DISK2.XAR"
mkdir -p "$c/markers"
wine "$XARU_BUILD/file_holder.exe" 'C:\markers\held' 60 'C:\DISK2.XAR' </dev/null \
  >>"$e2e_dir/holder.log" 2>&1 &
holder_pid=$!
install_wait_file 'C:\markers\held' 10 || e2e_abort "the volume could not be held"
install_run volumes '/a /d:"C:\Held"'
box=$(e2e_box_text 'Next Disk')
# The prompt, then the volume's path and the system's reason on lines of their own.
e2e_expect_contains "a held volume: the prompt names it and says why" \
  $'OK.\r\n\r\nC:\\DISK2.XAR\r\n' "$box"
[[ "$box" == *$'DISK2.XAR\r\n'?* ]] || e2e_fail "a held volume: no reason after the path"
rm -f "$c/markers/held"
wait "$holder_pid"
e2e_click 'Next Disk' 1
e2e_wait_exit 60
cmp -s "$install_project/random.bin" "$c/Held/random.bin" || e2e_fail "a held volume: random.bin differs"

mv "$c/DISK2.XAR" "$e2e_dir/DISK2.XAR"
mkdir "$c/DISK2.XAR"
install_run volumes '/a /d:"C:\Folder"'
box=$(e2e_box_text 'Next Disk')
e2e_expect_contains "a folder of the volume's name: the prompt names it and says why" \
  $'OK.\r\n\r\nC:\\DISK2.XAR\r\n' "$box"
[[ "$box" == *$'DISK2.XAR\r\n'?* ]] || e2e_fail "a folder: no reason after the path"
rmdir "$c/DISK2.XAR"
cp "$e2e_dir/DISK2.XAR" "$c/DISK2.XAR"
e2e_click 'Next Disk' 1
e2e_wait_exit 60
cmp -s "$install_project/random.bin" "$c/Folder/random.bin" || e2e_fail "a folder: random.bin differs"

e2e_finish
