# tests/e2e/lib_install.sh: helpers of the installation scenarios (sourced after lib.sh): a product
# folder with a project file, its installer built into the prefix's drive C:, and the Linux paths
# of what it installs.
: "${XARBUILD:?XARBUILD must name the host builder}"

install_project=

# install_new_project NAME: an empty product folder; the project file is $install_project/NAME.toml.
install_new_project() {
  install_project=$e2e_dir/$1
  rm -rf "$install_project"
  mkdir -p "$install_project"
}

# install_file RELATIVE-PATH TEXT: a product file with TEXT (CR LF line ends) in the product folder.
install_file() {
  mkdir -p "$(dirname "$install_project/$1")"
  printf '%s\r\n' "$2" >"$install_project/$1"
}

# install_build NAME: builds $install_project/NAME.toml into C:\NAME.exe; a build failure fails
# the scenario and ends it.
install_build() {
  "$XARBUILD" "$install_project/$1.toml" -o "$e2e_dir/prefix/drive_c/$1.exe" --stub "$e2e_stub" \
    >"$e2e_dir/build-$1.log" 2>&1 || e2e_abort "the build of $1 failed: $(cat "$e2e_dir/build-$1.log")"
}

# install_one_file_product NAME OPTIONS [PRODUCT-LINES [TABLES]]: a one-file product "Acme NAME"
# (tool.txt, with readme.txt beside it for pages) with OPTIONS and PRODUCT-LINES in [product] and
# TABLES after it, built into C:\NAME.exe.
install_one_file_product() {
  install_new_project "$1"
  install_file tool.txt "Acme tool"
  install_file readme.txt "Read me first."
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme $1"
install_dir = "Acme $1"
options = [$2]
${3:-}

${4:-}

[[files]]
source = "tool.txt"
EOF_TOML
  install_build "$1"
}

# install_build_foreign NAME OPTION...: the same as another builder could have made it: the project
# (which our builder accepts) with the named options cleared afterwards (window=N: packed with a
# window of 2^N bytes), for the installer's own checks of archives our builder refuses.
install_build_foreign() {
  local name=$1
  shift
  "$(dirname "$XARBUILD")/foreign_installer" "$install_project/$name.toml" \
    "$e2e_dir/prefix/drive_c/$name.exe" "$e2e_stub" "$@" >"$e2e_dir/build-$name.log" 2>&1 ||
    e2e_abort "the build of $name failed: $(cat "$e2e_dir/build-$name.log")"
}

# install_unix WINDOWS-PATH: the Linux path of a path in the prefix.
install_unix() { printf '%s' "$e2e_dir/prefix/drive_c/${1#C:\\}" | tr '\\' '/'; }

# install_text WINDOWS-PATH: the file's content with CR removed; empty when it is missing.
install_text() { tr -d '\r' <"$(install_unix "$1")" 2>/dev/null; }

# install_expect_file WHAT WINDOWS-PATH / install_expect_no_file WHAT WINDOWS-PATH
install_expect_file() { [ -f "$(install_unix "$2")" ] || e2e_fail "$1: $2 is missing"; }
install_expect_no_file() { [ ! -e "$(install_unix "$2")" ] || e2e_fail "$1: $2 exists"; }

# install_run NAME LINE: starts C:\NAME.exe with the command-line tail LINE exactly as written
# (through a batch file, since wine quotes each argument again; cmd waits for the installer).
install_run() {
  printf '@C:\\%s.exe %s\r\n' "$1" "$2" >"$e2e_dir/prefix/drive_c/run-$1.cmd"
  e2e_start cmd /c "C:\\run-$1.cmd"
}

# install_wait_file WINDOWS-PATH [SECONDS]: waits (default 10 s) for a file that a program started
# without waiting writes; false when it does not come.
install_wait_file() {
  local file
  file=$(install_unix "$1")
  for _ in $(seq $(( ${2:-10} * 10 ))); do
    [ -s "$file" ] && return 0
    sleep 0.1
  done
  return 1
}

# install_expect_ending WHAT WINDOWS-PATH TEXT: the file's last bytes are exactly TEXT (printf
# escapes such as \r\n allowed).
install_expect_ending() {
  local expected actual
  # shellcheck disable=SC2059  # the text is the format, so its escapes apply
  expected=$(printf "$3" | od -An -tx1 | tr -d ' \n')
  actual=$(tail -c $(( ${#expected} / 2 )) "$(install_unix "$2")" 2>/dev/null | od -An -tx1 | tr -d ' \n')
  [ "$actual" == "$expected" ] || e2e_fail "$1: $2 ends in bytes $actual, not $expected"
}

# watched_start NAME TAIL: starts C:\NAME.exe with the command-line tail TAIL exactly as written,
# under run_watched (in the background; boxes can be answered meanwhile). watched_wait [SECONDS]
# then sets watched_code to its whole exit code and watched_windows to the windows that became
# visible meanwhile, one "CLASS | CAPTION" a line. watched_run NAME TAIL does both.
watched_start() {
  watched_from=$(( $(cat "$e2e_dir/program.log" 2>/dev/null | wc -l) + 1 ))
  e2e_start "$XARU_BUILD/run_watched.exe" "C:\\$1.exe" "$2"
}
watched_wait() {
  local out
  e2e_wait_exit "${1:-60}"
  out=$(tail -n "+$watched_from" "$e2e_dir/program.log" | tr -d '\r' | sed -n '/^exit code: /,$p')
  watched_code=$(sed -n 's/^exit code: //p' <<<"$out")
  watched_windows=$(sed -n 's/^window: //p' <<<"$out")
}
watched_run() {
  watched_start "$1" "$2"
  watched_wait
}

# windows_temp: the Linux path of the prefix's temporary folder (%TEMP%).
windows_temp() { install_unix "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')"; }
