#!/usr/bin/env bash
# tests/e2e/batch_code_page.sh: a post-installation batch that names a file with a letter outside
# ASCII: the project writes "Café.txt" (stored in the ANSI page), the command interpreter reads the
# batch in the OEM page, and the file it makes is "Café.txt", not "CafΘ.txt".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c

install_new_project cafe
install_file tool.txt "tool"
cat >"$install_project/cafe.toml" <<'EOF_TOML'
[product]
name = "Batch Names"
options = ["no-completion-message"]

[batches]
post_install = 'echo made> "%InstallDir%\Café.txt"'

[[files]]
source = "tool.txt"
EOF_TOML
install_build cafe
install_run cafe '/a /d:"C:\Cafe"'
e2e_wait_exit 60

e2e_expect_equal "the product's file is placed" tool "$(install_text 'C:\Cafe\tool.txt')"
e2e_expect_equal "the batch makes the file it names" "made" "$(tr -d '\r' <"$c/Cafe/Café.txt" 2>/dev/null)"
e2e_expect_equal "and no other" "Café.txt tool.txt" "$(cd "$c/Cafe" && ls | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

e2e_finish
