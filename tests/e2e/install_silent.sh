#!/usr/bin/env bash
# tests/e2e/install_silent.sh: installations without questions. With /a and every switch: the
# directory of /d:, the name of /n: in the log, the lines of /b1:, /b2: and /b3: run in the
# installation directory at their points, /r: started after the clean run, the log block kept by
# bit 6. With the archive's automatic option instead of /a: the default directory, two read-me
# pages saved as readme1.txt and readme2.txt, and no log without bit 6.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
mkdir -p "$e2e_dir/prefix/drive_c/markers"

install_new_project acme
install_file bin/tool.txt "Acme tool"
install_file docs/guide.txt "Acme guide"
install_file readme.txt "Read me first."
install_file more.txt "Read this too."
cat >"$install_project/acme.toml" <<'EOF_TOML'
[product]
name = "Acme Tools"
version = "3.1"
publisher = "Acme"
install_dir = "Acme Tools"
options = ["log-always", "save-readme-pages"]

[pages]
readme = ["readme.txt"]

[[files]]
source = "bin/tool.txt"
name = "bin/tool.txt"

[[files]]
source = "docs/guide.txt"
name = "docs/guide.txt"
EOF_TOML
install_build acme

# --- /a with every switch ---
target='C:\Target Dir'
install_run acme '/a /d:"C:\Target Dir" /n:"Renamed Tools" /b1:"cd>C:\markers\b1.txt" /b2:"if exist bin\tool.txt echo placed>C:\markers\b2.txt" /b3:"cd>C:\markers\b3.txt~~echo second line>C:\markers\b3-second.txt" /r:"cmd.exe /c echo ran>C:\markers\r.txt"'
e2e_wait_exit 60
e2e_expect_equal "/a: exit code" 1 "$e2e_exit_code"
install_expect_file "/d: the files go there" "$target\\bin\\tool.txt"
install_expect_file "/d: the files go there" "$target\\docs\\guide.txt"
e2e_expect_equal "a placed file's content" "Acme tool" "$(install_text "$target\\bin\\tool.txt")"
install_expect_no_file "/d: nothing in the default directory" 'C:\Program Files\Acme Tools\bin\tool.txt'
e2e_expect_equal "/b1: runs in the installation directory" "$target" "$(install_text 'C:\markers\b1.txt')"
e2e_expect_equal "/b2: runs after the files were placed" "placed" "$(install_text 'C:\markers\b2.txt')"
e2e_expect_equal "/b3: runs in the installation directory" "$target" "$(install_text 'C:\markers\b3.txt')"
e2e_expect_equal "/b3: ~~ separates lines" "second line" "$(install_text 'C:\markers\b3-second.txt')"
install_wait_file 'C:\markers\r.txt' || e2e_fail "/r: the program was not started after a clean run"
e2e_expect_equal "/r: the program ran" "ran" "$(install_text 'C:\markers\r.txt')"
e2e_expect_equal "one read-me page in automatic mode is readme.txt" "Read me first." \
  "$(install_text "$target\\readme.txt")"

log=$(install_text "$target\\Install.LOG")
date_line=$(grep '^Install date: ' <<<"$log")
[[ "$date_line" =~ ^Install\ date:\ [0-9]{1,2}-[A-Z][a-z]{2}-[0-9]{4}\ [0-9]{1,2}:[0-9]{2}:[0-9]{2}[ap]$ ]] ||
  e2e_fail "the install date line: $date_line"
expected_log="
Installation log for: Renamed Tools
$date_line
Install location: $target
Installer version: 16.0
Product version: 3.1

Launch on exit: cmd.exe /c echo ran>C:\\markers\\r.txt

Installation Complete
"
e2e_expect_equal "bit 6: the block of a clean run" "$expected_log" "$log"$'\n'
install_expect_ending "bit 6: the block ends with message 43 and two line ends" \
  "$target\\Install.LOG" 'Installation Complete\r\n\r\n'

# --- the archive's automatic option, two read-me pages, no log without bit 6 ---
install_new_project auto
install_file bin/tool.txt "Acme tool"
install_file readme.txt "Read me first."
install_file more.txt "Read this too."
cat >"$install_project/auto.toml" <<'EOF_TOML'
[product]
name = "Acme Auto"
install_dir = "Acme Auto"
options = ["automatic", "save-readme-pages"]

[pages]
readme = ["readme.txt", "more.txt"]

[[files]]
source = "bin/tool.txt"
name = "bin/tool.txt"
EOF_TOML
install_build auto
e2e_start "$(e2e_c_path auto.exe)"
e2e_wait_exit 60
auto_dir='C:\Program Files\Acme Auto'
install_expect_file "automatic option: the default directory" "$auto_dir\\bin\\tool.txt"
e2e_expect_equal "two read-me pages: readme1.txt" "Read me first." "$(install_text "$auto_dir\\readme1.txt")"
e2e_expect_equal "two read-me pages: readme2.txt" "Read this too." "$(install_text "$auto_dir\\readme2.txt")"
install_expect_no_file "two read-me pages: no readme.txt" "$auto_dir\\readme.txt"
install_expect_no_file "a clean run without bit 6 writes no log" "$auto_dir\\Install.LOG"

e2e_finish
