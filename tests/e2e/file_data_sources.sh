#!/usr/bin/env bash
# tests/e2e/file_data_sources.sh: the file data in the installer's image, behind it in its file,
# and across two volumes: a volume missing at first and supplied after the prompt, one with the
# wrong tag (the next prompt leads with message 30), Cancel then No at the abort question (the
# volume is opened again without a new prompt), and a volume longer than the data it completes
# (corrupt-archive code 89, in an installer built without the integrity record; with it the size
# check of tests/e2e/data_integrity.sh answers first). Each installation must give back the
# product's bytes exactly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

install_new_project data
head -c 100000 /dev/urandom >"$install_project/random.bin"
install_file docs/small.txt "A small file"
write_project() {  # write_project NAME EXTRA-TOML
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Data Test"
install_dir = "Data Test"

$2

[[files]]
source = "random.bin"
name = "bin/random.bin"

[[files]]
source = "docs/small.txt"
name = "small.txt"
EOF_TOML
}

# expect_installed WHAT DIR: both files arrived with their bytes.
expect_installed() {
  cmp -s "$install_project/random.bin" "$(install_unix "$2\\bin\\random.bin")" ||
    e2e_fail "$1: bin\\random.bin differs from the product's file"
  e2e_expect_equal "$1: small.txt" "A small file" "$(install_text "$2\\small.txt")"
}

# --- in the image, packed; and behind the image in the program file, stored as is ---
write_project image $'[data]\noutside_image = false'
install_build image
install_run image '/a /d:"C:\InImage"'
e2e_wait_exit 60
expect_installed "data in the image" 'C:\InImage'

write_project outside $'[data]\noutside_image = true\npacking = false'
install_build outside
install_run outside '/a /d:"C:\Outside"'
e2e_wait_exit 60
expect_installed "data behind the image" 'C:\Outside'

# --- two volumes ---
write_project volumes $'[volumes]\nsize = "40KB"\ninstaller_size = "'$((($(stat -c %s "$e2e_stub") + 4095) / 4096 * 4096 + 45056))$'"\n[data]\npacking = false\nintegrity_record = false'
install_build volumes
c=$e2e_dir/prefix/drive_c
[ -f "$c/DISK2.XAR" ] && [ -f "$c/DISK3.XAR" ] || e2e_abort "the build made no two volumes"
mkdir -p "$e2e_dir/volumes"
mv "$c/DISK2.XAR" "$c/DISK3.XAR" "$e2e_dir/volumes/"
cp "$e2e_dir/volumes/DISK3.XAR" "$c/"
prompt26='Please insert the disk holding part 2 of the installation into drive C: and click OK.'
prompt30='This disk does not hold the part of the installation that comes next.'

install_run volumes '/a /d:"C:\Volumes"'
e2e_expect_equal "a missing volume: the first prompt" "$prompt26" "$(e2e_box_text 'Next Disk')"
e2e_shot volume-prompt
cp "$e2e_dir/volumes/DISK3.XAR" "$c/DISK2.XAR"  # volume 3 under volume 2's name: the wrong tag
e2e_click 'Next Disk' 1
e2e_driver gone --caption 'Next Disk' --timeout 5 >/dev/null
e2e_expect_equal "a wrong volume: the next prompt leads with message 30" \
  "$prompt30"$'\r\n\r\n'"$prompt26" "$(e2e_box_text 'Next Disk')"
e2e_shot volume-prompt-after-refusal
cp "$e2e_dir/volumes/DISK2.XAR" "$c/DISK2.XAR"
e2e_click 'Next Disk' 2
e2e_expect_equal "Cancel asks whether to abort" 'Do you want to cancel the installation?' \
  "$(e2e_box_text 'Data Test Setup')"
e2e_click 'Data Test Setup' 7
# After No the volume, now present, is taken without another prompt: the installer ends by itself.
e2e_wait_exit 60
expect_installed "data across two volumes" 'C:\Volumes'

# --- a volume one byte longer than the data still missing ---
printf 'x' >>"$c/DISK3.XAR"
install_run volumes '/a /d:"C:\TooLong"'
e2e_expect_contains "a volume longer than the data it completes" 'Error code: 89' \
  "$(e2e_box_text 'FATAL ERROR')"
e2e_click 'FATAL ERROR' 1
e2e_wait_exit 30
install_expect_no_file "nothing is placed from a damaged archive" 'C:\TooLong\small.txt'

e2e_finish
