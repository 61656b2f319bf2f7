#!/usr/bin/env bash
# tests/e2e/file_deletions.sh: the deletion records before the files are placed: a line with ";"
# and " /s" reaching into subdirectories, a pattern without a directory (InstallDir), a read-only
# match, the size conditions at the 1024-byte border and the date conditions with and without a
# time of day, each deletion logged.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
c=$e2e_dir/prefix/drive_c

# make FILE [BYTES [TIME]]: a file of BYTES bytes (default 3) last written at TIME (default now).
make() {
  mkdir -p "$(dirname "$c/$1")"
  head -c "${2:-3}" /dev/zero >"$c/$1"
  [ -n "${3:-}" ] && touch -d "$3" "$c/$1"
  return 0
}
for file in old/a.tmp old/b.bak old/keep.txt old/sub/c.tmp old/sub/deeper/d.bak old/sub/keep.txt \
  old/ro.tmp Del/x.log Del/sub/y.log; do
  make "$file"
done
wine cmd /c attrib +r 'C:\old\ro.tmp' >/dev/null 2>&1
for dir in atleast atmost equal; do
  make "$dir/s1023.dat" 1023
  make "$dir/s1024.dat" 1024
  make "$dir/s2000.dat" 2000
done
make older/2019.txt 3 '2019-06-01 12:00:00'
make older/2021.txt 3 '2021-06-01 12:00:00'
make newer/at.txt 3 '2020-06-01 12:00:00'
make newer/later.txt 3 '2020-06-01 12:00:01'
make newer/nextday.txt 3 '2020-06-02 00:00:00'
make newerday/sameday.txt 3 '2020-06-01 23:00:00'
make newerday/nextday.txt 3 '2020-06-02 00:00:00'
make equal-date/day.txt 3 '2020-06-01 08:00:00'
make equal-date/other.txt 3 '2020-06-02 08:00:00'

install_new_project deletions
install_file new.txt "new"
cat >"$install_project/deletions.toml" <<'EOF_TOML'
[product]
name = "Deletion Test"
options = ["log-always", "no-completion-message"]

[[files]]
source = "new.txt"

[[deletions]]
path = 'C:\old\*.tmp;*.bak /s'

[[deletions]]
path = '*.log'

[[deletions]]
path = 'C:\atleast\*.dat'
condition = "size-at-least"
value = 1024

[[deletions]]
path = 'C:\atmost\*.dat'
condition = "size-at-most"
value = 1024

[[deletions]]
path = 'C:\equal\*.dat'
condition = "size-equal"
value = 1024

[[deletions]]
path = 'C:\older\*.txt'
condition = "older-than"
value = "2020-01-01"

[[deletions]]
path = 'C:\newer\*.txt'
condition = "newer-than"
value = "2020-06-01 12:00:00"

[[deletions]]
path = 'C:\newerday\*.txt'
condition = "newer-than"
value = "2020-06-01"

[[deletions]]
path = 'C:\equal-date\*.txt'
condition = "date-equal"
value = "2020-06-01"
EOF_TOML
install_build deletions
install_run deletions '/a /d:"C:\Del"'
e2e_wait_exit 60

gone=(old/a.tmp old/b.bak old/sub/c.tmp old/sub/deeper/d.bak old/ro.tmp Del/x.log
  atleast/s1024.dat atleast/s2000.dat atmost/s1023.dat atmost/s1024.dat equal/s1024.dat
  older/2019.txt newer/later.txt newer/nextday.txt newerday/nextday.txt equal-date/day.txt)
kept=(old/keep.txt old/sub/keep.txt Del/sub/y.log atleast/s1023.dat atmost/s2000.dat
  equal/s1023.dat equal/s2000.dat older/2021.txt newer/at.txt newerday/sameday.txt
  equal-date/other.txt)
log=$(install_text 'C:\Del\Install.LOG')
for file in "${gone[@]}"; do
  [ -e "$c/$file" ] && e2e_fail "not deleted: $file"
  path="C:\\${file//\//\\}"
  grep -qxF "Deleted file: $path" <<<"$log" || e2e_fail "no log line for the deletion of $path"
done
for file in "${kept[@]}"; do
  [ -e "$c/$file" ] || e2e_fail "deleted though the condition does not hold: $file"
done
e2e_expect_equal "the product's file is placed after the deletions" new \
  "$(install_text 'C:\Del\new.txt')"

e2e_finish
