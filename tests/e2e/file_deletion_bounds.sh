#!/usr/bin/env bash
# tests/e2e/file_deletion_bounds.sh: deletions that must stay inside what they name. " /s" does not
# descend into a link inside the installation folder that points outside it, nor into one that
# points back up its own tree (wine cannot make junctions, so both are Unix symbolic links, which
# it reports as reparse points); a size condition of 4 GiB or 2 GiB is compared as the number it
# is, not wrapped to 0 or a negative number.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c

mkdir -p "$c/outside" "$c/Links/real/deeper" "$c/big" "$c/half"
for file in outside/victim.tmp Links/a.tmp Links/real/b.tmp Links/real/deeper/c.tmp; do
  printf 'x' >"$c/$file"
done
ln -s ../outside "$c/Links/out"       # a link to a folder outside the installation
ln -s .. "$c/Links/real/up"           # a link back up its own tree
printf 'keep this\r\n' >"$c/big/keep.txt"
printf 'notes' >"$c/big/notes.doc"
printf 'small' >"$c/half/small.dat"

install_new_project bounds
install_file new.txt "new"
cat >"$install_project/bounds.toml" <<'EOF_TOML'
[product]
name = "Deletion Bounds"
options = ["log-always", "no-completion-message"]

[[files]]
source = "new.txt"

[[deletions]]
path = '%InstallDir%\*.tmp /s'

[[deletions]]
path = 'C:\big\*.*'
condition = "size-at-least"
value = 4294967296

[[deletions]]
path = 'C:\half\*.*'
condition = "size-at-most"
value = 2147483648
EOF_TOML
install_build bounds
install_run bounds '/a /d:"C:\Links"'
e2e_wait_exit 60

for file in Links/a.tmp Links/real/b.tmp Links/real/deeper/c.tmp half/small.dat; do
  [ -e "$c/$file" ] && e2e_fail "not deleted: $file"
done
[ -e "$c/outside/victim.tmp" ] || e2e_fail "the link to C:\\outside was followed: victim.tmp deleted"
[ -L "$c/Links/out" ] || e2e_fail "the link itself was removed"
for file in big/keep.txt big/notes.doc; do
  [ -e "$c/$file" ] || e2e_fail "size-at-least 4294967296 deleted $file"
done
log=$(install_text 'C:\Links\Install.LOG')
e2e_expect_contains "the installation completes" "Installation Complete" "$log"
[[ "$log" == *'outside'* || "$log" == *'\up\'* ]] && e2e_fail "the log names a path through a link"
e2e_expect_equal "the product's file is placed" new "$(install_text 'C:\Links\new.txt')"

e2e_finish
