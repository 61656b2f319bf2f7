#!/usr/bin/env bash
# tests/e2e/quiet_missing_volume.sh: a quiet run (/q) whose next volume file is missing asks no one:
# it shows no window, ends as a failure (exit code 2 with the option exit-codes) and appends its
# block to Install.LOG with the volume request it could not show, under its caption. Without
# rollback the log is in the product's folder; with rollback (the default) the run is undone, the
# folder it made goes, and the log is in the temporary folder instead.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

install_new_project volumes
head -c 150000 /dev/urandom >"$install_project/data.bin"
install_file readme.txt "Read me first."
cat >"$install_project/volumes.toml" <<'EOF_TOML'
[product]
name = "Acme Volumes"
install_dir = "Acme Volumes"
options = ["exit-codes"]
rollback = false

[volumes]
size = "64KB"
installer_size = "0x30000"

[data]
packing = false

[[files]]
source = "data.bin"

[[files]]
source = "readme.txt"
EOF_TOML
install_build volumes
install_expect_file "the build made the last volume" 'C:\DISK3.XAR'
rm -f "$e2e_dir/prefix/drive_c/DISK3.XAR"

watched_run volumes /q
e2e_expect_equal "a missing volume in quiet mode: exit code" 2 "$watched_code"
e2e_expect_equal "... no window is shown" "" "$watched_windows"
product='C:\Program Files\Acme Volumes'
log=$(install_text "$product\\Install.LOG")
printf '%s\n' "$log" >"$e2e_dir/Install.LOG.txt"
e2e_expect_contains "the run logs its block" "Installation log for: Acme Volumes" "$log"
e2e_expect_contains "... with the request it did not show" \
  $'Next Disk\nPlease insert the disk holding part 3 of the installation into drive C: and click OK.' "$log"
install_expect_no_file "the file in the missing volume is not left behind whole" "$product\\readme.txt"

# With rollback: nothing in Program Files, the block in the temporary folder's log.
rm -rf "$(install_unix "$product")"
sed -i '/^rollback = false$/d' "$install_project/volumes.toml"
install_build volumes
rm -f "$e2e_dir/prefix/drive_c/DISK3.XAR"
watched_run volumes /q
e2e_expect_equal "rollback: exit code" 2 "$watched_code"
install_expect_no_file "rollback: the folder the run made is gone" "$product"
log=$(tr -d '\r' <"$(windows_temp)/Install.LOG" 2>/dev/null)
e2e_expect_contains "rollback: the block is in the temporary folder's log" \
  $'Next Disk\nPlease insert the disk holding part 3 of the installation into drive C: and click OK.' "$log"

e2e_finish
