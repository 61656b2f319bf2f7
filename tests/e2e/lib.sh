# tests/e2e/lib.sh: the end-to-end scenario library (sourced by each tests/e2e/*.sh).
#
# A scenario gets a copy of the build's template prefix in build/win32/e2e/<scenario>/prefix, an X
# display of its own (so screenshots never show another scenario's windows), the programs under
# test started in the background, the UI driver, screenshots, and assertions that print what
# differed. It ends with e2e_finish, which reports and sets the exit status; the scenario's wine
# server and display are stopped whichever way it ends.
# Environment (set by ctest): XARU_BUILD (the Win32 build folder), XARU_SOURCE (the source tree).
set -u
: "${XARU_BUILD:?XARU_BUILD must name the Win32 build folder}"
: "${XARU_SOURCE:?XARU_SOURCE must name the source tree}"

e2e_name=$(basename "$0" .sh)
e2e_dir=$XARU_BUILD/e2e/$e2e_name
e2e_template=$XARU_BUILD/e2e/template
e2e_stub=$XARU_BUILD/xaru.exe
e2e_failures=0
e2e_program_pid=
e2e_exit_code=

# Makes the template prefix once per build (under a lock, taken with -o so the wine daemons started
# inside do not hold it), copies it for this scenario, starts a display and the wine server.
e2e_setup() {
  mkdir -p "$XARU_BUILD/e2e"
  flock -o "$e2e_template.lock" "$XARU_SOURCE/scripts/wine-prefix.sh" "$e2e_template" \
    </dev/null >/dev/null 2>&1 || e2e_abort "could not make the template prefix $e2e_template"
  rm -rf "$e2e_dir" "$e2e_dir.home"
  mkdir -p "$e2e_dir"
  e2e_copy_template "$e2e_dir/prefix"
  unset DISPLAY
  source "$XARU_SOURCE/scripts/xvfb.sh"
  trap e2e_teardown EXIT
  "$XARU_SOURCE/scripts/wine-start.sh" "$e2e_dir/prefix" </dev/null >/dev/null 2>&1
  source "$XARU_SOURCE/scripts/wine-env.sh" "$e2e_dir/prefix"
}

# e2e_copy_template DEST: a prefix of the scenario's own. The system folders' files (about 560 MB
# of the 590, never written in place: an installer replaces a file by a new one moved over it) are
# hard links to the template's; every other file, the registry included, is a copy.
e2e_copy_template() {
  local shared=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs) folder
  mkdir -p "$1"
  (cd "$e2e_template" && tar -cf - "${shared[@]/#/--exclude=./}" .) | (cd "$1" && tar -xf -)
  for folder in "${shared[@]}"; do
    [ -d "$e2e_template/$folder" ] && cp -al "$e2e_template/$folder" "$1/$(dirname "$folder")/"
  done
  return 0
}

# A passed scenario's prefix (about 600 MB) is removed so a whole run fits on a small disk; a failed
# one keeps it for a look, and so does every one with XARU_KEEP_PREFIX set.
e2e_teardown() {
  [ -n "$e2e_program_pid" ] && kill "$e2e_program_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  if [ "${e2e_passed:-0}" = 1 ] && [ -z "${XARU_KEEP_PREFIX:-}" ]; then
    rm -rf "$e2e_dir/prefix" "$e2e_dir/prefix.home"
  fi
  return 0
}

e2e_abort() {
  echo "FAIL: $*" >&2
  exit 1
}

# The Windows path of a file in the scenario's prefix: e2e_c_path 'Acme Setup.exe' -> C:\Acme Setup.exe
e2e_c_path() { printf 'C:\\%s' "${1//\//\\}"; }

# e2e_start PROGRAM ARGS...: starts a Windows program in the background (its output goes to
# program.log in the scenario folder). One program at a time.
e2e_start() {
  e2e_exit_code=
  wine "$@" </dev/null >>"$e2e_dir/program.log" 2>&1 &
  e2e_program_pid=$!
}

# e2e_wait_exit [SECONDS]: waits for the started program to end (default 30 s) and puts its exit
# code into e2e_exit_code; a program still running then is killed and counted as a failure.
e2e_wait_exit() {
  local limit=$(( ${1:-30} * 10 ))
  for _ in $(seq "$limit"); do
    kill -0 "$e2e_program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$e2e_program_pid" 2>/dev/null; then
    e2e_fail "the program did not end within ${1:-30} s"
    kill "$e2e_program_pid" 2>/dev/null
  fi
  wait "$e2e_program_pid"
  e2e_exit_code=$?
  e2e_program_pid=
}

# e2e_driver COMMAND OPTIONS...: runs the UI driver (see tests/e2e/uidriver_win32.cpp); its output
# goes to stdout, and its exit status is returned.
e2e_driver() {
  wine "$XARU_BUILD/uidriver.exe" "$@" </dev/null 2>>"$e2e_dir/driver.log"
}

# e2e_box_text CAPTION: waits for the message box CAPTION and prints its text (the static control
# 0xFFFF) exactly; fails when no such box comes.
e2e_box_text() {
  e2e_driver text --caption "$1" --id 0xFFFF || e2e_fail "no message box \"$1\""
}

# e2e_click CAPTION ID: clicks the button ID of the window CAPTION.
e2e_click() {
  e2e_driver click --caption "$1" --id "$2" || e2e_fail "could not click $2 in \"$1\""
}

# e2e_shot NAME: a screenshot of the whole display into the scenario folder as NAME.png.
e2e_shot() {
  import -window root "$e2e_dir/$1.png" 2>>"$e2e_dir/driver.log" || e2e_fail "screenshot $1 failed"
}

# e2e_flip_byte FILE OFFSET: inverts one byte of a file in place (a damaged installer).
e2e_flip_byte() {
  local byte
  byte=$(od -An -tu1 -j"$2" -N1 "$1")
  printf "$(printf '\\x%02x' $(( ~byte & 255 )))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

e2e_fail() {
  echo "FAIL: $*"
  e2e_failures=$((e2e_failures + 1))
}

# e2e_expect_equal WHAT EXPECTED ACTUAL
e2e_expect_equal() {
  [ "$2" == "$3" ] && return 0
  e2e_fail "$1"
  printf '  expected: %q\n  actual:   %q\n' "$2" "$3"
  return 1
}

# e2e_expect_contains WHAT NEEDLE HAYSTACK
e2e_expect_contains() {
  [[ "$3" == *"$2"* ]] && return 0
  e2e_fail "$1"
  printf '  expected to contain: %q\n  actual: %q\n' "$2" "$3"
  return 1
}

# e2e_expect_status WHAT EXPECTED COMMAND...: runs COMMAND and compares its exit status.
e2e_expect_status() {
  local what=$1 expected=$2
  shift 2
  "$@" >/dev/null
  local status=$?
  [ "$status" -eq "$expected" ] && return 0
  e2e_fail "$what (exit status $status, expected $expected)"
  return 1
}

e2e_finish() {
  if [ "$e2e_failures" -ne 0 ]; then
    echo "$e2e_name: $e2e_failures failure(s); screenshots and logs in $e2e_dir"
    exit 1
  fi
  echo "$e2e_name: passed"
  e2e_passed=1
  exit 0
}
