#!/usr/bin/env bash
# tests/e2e/volumes_install.sh: file data split over the installer and two volume files, read from
# the installer's file after its section (data outside the image) and from the volumes: a silent
# installation places every file with its bytes. A volume with the wrong tag is refused and asked
# for again with the refusal line in front of the request.
source "$(dirname "$0")/lib.sh"
: "${XARBUILD:?XARBUILD must name the host builder}"
e2e_setup

project=$e2e_dir/project
mkdir -p "$project/bin"
head -c 150000 /dev/urandom >"$project/bin/data.bin"
printf 'Read me first.\r\n' >"$project/readme.txt"
cat >"$project/acme.toml" <<'TOML'
[product]
name = "Acme Editor"
install_dir = "Acme Editor"
options = ["automatic", "no-completion-message"]

[volumes]
size = "64KB"
installer_size = "0x30000"
first_tag = 41

[data]
outside_image = true
packing = false

[[files]]
source = "bin/data.bin"
name = "bin/data.bin"

[[files]]
source = "readme.txt"
TOML
drive_c=$e2e_dir/prefix/drive_c
"$XARBUILD" "$project/acme.toml" -o "$drive_c/setup.exe" --stub "$e2e_stub" >"$e2e_dir/build.log" 2>&1 ||
  e2e_abort "the build failed: $(cat "$e2e_dir/build.log")"
for volume in DISK2.XAR DISK3.XAR; do
  [ -f "$drive_c/$volume" ] || e2e_fail "the build made no $volume"
done

e2e_start 'C:\setup.exe' /a
e2e_wait_exit 60
e2e_expect_equal "exit code" 1 "$e2e_exit_code"
installed=$drive_c/Program\ Files/Acme\ Editor
cmp -s "$project/bin/data.bin" "$installed/bin/data.bin" || e2e_fail "bin\\data.bin was not installed whole"
cmp -s "$project/readme.txt" "$installed/readme.txt" || e2e_fail "readme.txt was not installed whole"

# A third volume with the wrong tag: refused, asked for again after the refusal line; once the
# right file is back, OK goes on and the installation completes.
rm -rf "$installed"
cp "$drive_c/DISK3.XAR" "$e2e_dir/DISK3.XAR"
printf 'XXXX' | dd of="$drive_c/DISK3.XAR" bs=1 conv=notrunc status=none
e2e_start 'C:\setup.exe' /a
text=$(e2e_box_text "Next Disk")
e2e_shot volume-refused
e2e_expect_equal "the request after a refusal" \
  $'This disk does not hold the part of the installation that comes next.\r\n\r\nPlease insert the disk holding part 3 of the installation into drive C: and click OK.' \
  "$text"
cp "$e2e_dir/DISK3.XAR" "$drive_c/DISK3.XAR"
e2e_click "Next Disk" 1
e2e_wait_exit 60
cmp -s "$project/bin/data.bin" "$installed/bin/data.bin" ||
  e2e_fail "bin\\data.bin was not installed whole after the volume came back"

e2e_finish
