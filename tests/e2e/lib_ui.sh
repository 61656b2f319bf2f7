# tests/e2e/lib_ui.sh: helpers of the scenarios that build installers and look at what they show
# (sourced after lib.sh): message tables whose every text names its number and language, builds
# with the host builder, and checks of the pixels of screenshots.
: "${XARBUILD:?XARBUILD must name the host builder}"

# The conversions each message receives from the installer; every other message receives none.
declare -A e2e_conversions=([10]="%s" [12]="%s" [13]="%d" [16]="%c" [18]="%s" [19]="%s %c %s"
  [22]="%s" [23]="%s" [26]="%d %c" [38]="%s" [40]="%s" [56]="%s" [59]="%s" [61]="%s" [73]="%s")
e2e_message_count=79

# e2e_messages TAG [N=TEXT]...: a TOML inline table giving message n the text "TAG<n>" followed by
# the conversions it receives ("TAG19 %s %c %s"); N=TEXT words message N itself (TOML-escaped).
e2e_messages() {
  local tag=$1 n table=
  shift
  declare -A own=()
  local pair
  for pair in "$@"; do own[${pair%%=*}]=${pair#*=}; done
  for ((n = 0; n < e2e_message_count; n++)); do
    local text="$tag$n${e2e_conversions[$n]:+ ${e2e_conversions[$n]}}"
    [ -n "${own[$n]+set}" ] && text=${own[$n]}
    table+="${table:+, }$n = \"$text\""
  done
  printf '{ %s }' "$table"
}

# e2e_build TOML NAME: builds the project TOML into C:\NAME of the scenario's prefix; a failed build
# ends the scenario. Prints the installer's Windows path.
e2e_build() {
  local log=$e2e_dir/build-${2%.exe}.log
  "$XARBUILD" "$1" -o "$e2e_dir/prefix/drive_c/$2" --stub "$e2e_stub" >"$log" 2>&1 ||
    e2e_abort "the build of $1 failed: $(cat "$log")"
  e2e_c_path "$2"
}

# e2e_start_in_locale LOCALE PROGRAM ARGS...: e2e_start with the user's locale set to LOCALE (such
# as de_DE.UTF-8), which wine takes as the user's default locale.
e2e_start_in_locale() {
  local locale=$1
  shift
  e2e_exit_code=
  env LC_ALL="$locale" wine "$@" </dev/null >>"$e2e_dir/program.log" 2>&1 &
  e2e_program_pid=$!
}

# e2e_wait_window CAPTION [SECONDS]: waits until a window CAPTION is visible; false when none came.
e2e_wait_window() {
  e2e_driver wait --caption "$1" --timeout "${2:-30}" >/dev/null
}

# e2e_control_text CAPTION ID: the text of control ID of the window CAPTION.
e2e_control_text() {
  e2e_driver text --caption "$1" --id "$2"
}

# e2e_expect_controls WHAT CAPTION ID=TEXT...: compares the texts of the controls of window CAPTION.
e2e_expect_controls() {
  local what=$1 caption=$2 pair
  shift 2
  for pair in "$@"; do
    e2e_expect_equal "$what: control ${pair%%=*}" "${pair#*=}" \
      "$(e2e_control_text "$caption" "${pair%%=*}")"
  done
}

# e2e_box CAPTION TEXT BUTTON WHAT: expects the message box CAPTION with TEXT and clicks BUTTON
# (1 OK, 2 Cancel, 6 Yes, 7 No).
e2e_box() {
  local text
  text=$(e2e_box_text "$1")
  e2e_expect_equal "$4" "$2" "$text"
  e2e_click "$1" "$3"
}

# e2e_pixel SHOT X Y: the colour of one pixel of SHOT (a name in the scenario folder) as R,G,B.
e2e_pixel() {
  convert "$e2e_dir/$1.png" -format \
    "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# e2e_expect_pixel WHAT SHOT X Y R,G,B [TOLERANCE]: each channel within TOLERANCE (default 0).
e2e_expect_pixel() {
  local actual expected=$5 tolerance=${6:-0} i
  actual=$(e2e_pixel "$2" "$3" "$4")
  local -a got want
  IFS=, read -r -a got <<<"$actual"
  IFS=, read -r -a want <<<"$expected"
  for i in 0 1 2; do
    local difference=$(( ${got[$i]:-999} - ${want[$i]} ))
    if [ "${difference#-}" -gt "$tolerance" ]; then
      e2e_fail "$1: pixel $3,$4 of $2"
      printf '  expected: %s (tolerance %s)\n  actual:   %s\n' "$expected" "$tolerance" "$actual"
      return 1
    fi
  done
}

# e2e_colour_count SHOT WxH+X+Y R,G,B: how many pixels of exactly that colour the region holds.
e2e_colour_count() {
  local hex
  hex=$(printf '#%02X%02X%02X' ${3//,/ })
  convert "$e2e_dir/$1.png" -crop "$2" +repage -format %c histogram:info:- |
    awk -v hex="$hex" 'index($0, hex) { sum += $1 } END { print sum + 0 }'
}

# e2e_expect_colour WHAT SHOT WxH+X+Y R,G,B present|absent
e2e_expect_colour() {
  local count
  count=$(e2e_colour_count "$2" "$3" "$4")
  if [ "$5" == present ] && [ "$count" -gt 0 ]; then return 0; fi
  if [ "$5" == absent ] && [ "$count" -eq 0 ]; then return 0; fi
  e2e_fail "$1: colour $4 in $3 of $2 should be $5 ($count pixels)"
  return 1
}

# e2e_differing_pixels SHOT1 SHOT2 WxH+X+Y: how many pixels of the region differ between two shots.
e2e_differing_pixels() {
  convert "$e2e_dir/$1.png" -crop "$3" +repage "$e2e_dir/.first-crop.png"
  convert "$e2e_dir/$2.png" -crop "$3" +repage "$e2e_dir/.second-crop.png"
  compare -metric AE "$e2e_dir/.first-crop.png" "$e2e_dir/.second-crop.png" null: 2>&1 | cut -d' ' -f1
  rm -f "$e2e_dir/.first-crop.png" "$e2e_dir/.second-crop.png"
}

# e2e_expect_painted WHAT SHOT CAPTION: the window CAPTION, still open, is painted in SHOT: its
# rectangle holds several colours and is not dark as a whole, so a blank or black window fails.
e2e_expect_painted() {
  local rect left top right bottom facts
  rect=$(e2e_driver rect --caption "$3")
  IFS=, read -r left top right bottom <<<"${rect#rect=}"
  if [ -z "$bottom" ]; then
    e2e_fail "$1: no window \"$3\" to look at in $2"
    return 1
  fi
  facts=$(convert "$e2e_dir/$2.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -format '%k %[fx:mean]' info:)
  local colours=${facts% *} mean=${facts#* }
  [ "$colours" -ge 3 ] && awk "BEGIN { exit !($mean > 0.3) }" && return 0
  e2e_fail "$1: the window \"$3\" looks blank in $2 ($colours colours, mean brightness $mean)"
  return 1
}
