#!/usr/bin/env bash
# tests/e2e/file_replace_in_place.sh: a folder where existing files may be written but no new file
# created (an immutable Linux directory): the existing product file is written in place instead of
# failing, so it keeps what the old file was: its mode bits (from which wine derives the access
# list it shows) and its hard link.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c

mkdir -p "$c/Fixed"
printf 'old\r\n' >"$c/Fixed/app.txt"
chmod 600 "$c/Fixed/app.txt"
ln "$c/Fixed/app.txt" "$c/link.txt"
chattr +i "$c/Fixed" 2>/dev/null || { echo "SKIP: chattr +i is not permitted here"; e2e_finish; }
touch "$c/Fixed/probe" 2>/dev/null && { rm -f "$c/Fixed/probe"; chattr -i "$c/Fixed"; e2e_abort "an immutable folder still takes new files"; }

install_new_project inplace
install_file app.txt "new content"
cat >"$install_project/inplace.toml" <<'EOF_TOML'
[product]
name = "In Place"
options = ["no-completion-message"]

[[files]]
source = "app.txt"
EOF_TOML
install_build inplace
install_run inplace '/a /d:"C:\Fixed"'
e2e_wait_exit 60
chattr -i "$c/Fixed"

e2e_expect_equal "the file is written in place" "new content" "$(install_text 'C:\Fixed\app.txt')"
e2e_expect_equal "its hard link sees the new content" "new content" "$(install_text 'C:\link.txt')"
e2e_expect_equal "its mode bits stay" 600 "$(stat -c %a "$c/Fixed/app.txt")"
e2e_expect_equal "nothing else is left in the folder" "app.txt" "$(ls -A "$c/Fixed")"

e2e_finish
