#!/usr/bin/env bash
# tests/e2e/ui_progress_window.sh: the progress window, shown by the installer's own code in
# progress_harness.exe (message n reads "P<n>"): its texts while installing and uninstalling, its
# bar laid over the black frame, its place for each placement value (6 touches the screen's bottom
# right pixel), and its cancel button: it asks message 28, No lets the steps go on to the end, Yes
# ends the program; disabled while uninstalling and with the no-cancel bit it does nothing. Last, a
# built installer's own progress window, placed and cancelled the same way, finishes its run.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

harness=$XARU_BUILD/progress_harness.exe
window=P54

# rect_of CAPTION [ID]: "left top right bottom" of the window or of its control ID.
rect_of() {
  local rect
  rect=$(e2e_driver rect --caption "$1" ${2:+--id "$2"})
  rect=${rect#rect=}
  echo "${rect//,/ }"
}

# The status line, polled until it reads TEXT (false after SECONDS).
await_status() {
  local limit=$(( ${2:-20} * 10 ))
  for _ in $(seq "$limit"); do
    [ "$(e2e_control_text "$window" 1011)" == "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Installing, placed at the bottom right: texts, place, bar; Cancel, then No, lets it go on.
e2e_start "$harness" 6 3000
e2e_wait_window "$window" || e2e_fail "no progress window"
e2e_expect_controls "progress window" "$window" 1009=P39 1011=P8 1003=P49
e2e_expect_equal "cancel is enabled while installing" enabled=1 \
  "$(e2e_driver enabled --caption "$window" --id 1003)"
read -r left top right bottom <<<"$(rect_of "$window")"
e2e_expect_equal "placement 6 ends on the bottom right pixel" "1024 768" "$right $bottom"
width=$((right - left))
height=$((bottom - top))
read -r frame_left frame_top frame_right frame_bottom <<<"$(rect_of "$window" 1007)"
bar=$(e2e_driver dump --caption "$window" | sed -n 's/.*class=msctls_progress32 .*rect=\([-0-9,]*\) .*/\1/p')
e2e_expect_equal "the bar lies over the frame, one pixel outside it, three pixels larger" \
  "$((frame_left - 1)),$((frame_top - 1)),$((frame_right + 2)),$((frame_bottom + 2))" "$bar"
e2e_shot progress-bottom-right
e2e_expect_painted "the progress window" progress-bottom-right "$window"
e2e_expect_pixel "the window covers the bottom right corner" progress-bottom-right 1020 764 \
  "$(e2e_pixel progress-bottom-right $((left + 4)) $((bottom - 4)))"
e2e_click "$window" 1003
e2e_wait_window P20 || e2e_fail "Cancel asked nothing"
e2e_shot abort-question
e2e_expect_painted "the abort question" abort-question P20
e2e_box P20 P28 7 "the abort question"
await_status P36 40 || e2e_fail "the steps did not go on after No"
e2e_wait_exit 20
e2e_expect_equal "No let the run end normally" 0 "$e2e_exit_code"

# Yes ends the program through the installer's exit.
e2e_start "$harness" 0 3000
e2e_wait_window "$window" || e2e_fail "no centred progress window"
read -r left top right bottom <<<"$(rect_of "$window")"
e2e_expect_equal "placement 0 centres the window" \
  "$(((1024 - width) / 2)) $(((768 - height) / 2))" "$left $top"
e2e_click "$window" 1003
e2e_box P20 P28 6 "the abort question, answered Yes"
e2e_wait_exit 10
e2e_expect_equal "Yes ends with exit code 1" 1 "$e2e_exit_code"

# The other placements; closing the window asks the abort question too.
declare -A places=([1]="0 0" [2]="$(((1024 - width) / 2)) 0" [3]="$((1024 - width)) 0"
  [4]="0 $((768 - height))" [5]="$(((1024 - width) / 2)) $((768 - height))"
  [7]="0 $(((768 - height) / 2))" [8]="$((1024 - width)) $(((768 - height) / 2))")
for position in 1 2 3 4 5 7 8; do
  e2e_start "$harness" "$position" 3000
  e2e_wait_window "$window" || e2e_fail "no progress window at placement $position"
  read -r left top right bottom <<<"$(rect_of "$window")"
  e2e_expect_equal "placement $position" "${places[$position]}" "$left $top"
  e2e_driver close --caption "$window"
  e2e_box P20 P28 6 "closing the window at placement $position"
  e2e_wait_exit 10
done

# Uninstalling: its own texts, and no cancelling; the no-cancel bit disables the button too.
for mode in uninstall no-cancel; do
  caption=$window
  [ "$mode" == uninstall ] && caption=P55
  e2e_start "$harness" 0 1000 "$mode"
  e2e_wait_window "$caption" || e2e_fail "$mode: no progress window"
  [ "$mode" == uninstall ] && e2e_expect_controls "uninstalling" P55 1009=P71 1003=P49
  e2e_expect_equal "$mode: cancel is disabled" enabled=0 \
    "$(e2e_driver enabled --caption "$caption" --id 1003)"
  e2e_shot "progress-$mode"
  e2e_click "$caption" 1003
  e2e_wait_exit 20
  e2e_expect_equal "$mode: the disabled button asked nothing" 0 "$e2e_exit_code"
done

# A built installer: its run opens the window where the archive places it; No lets the run finish.
printf 'payload\r\n' >"$e2e_dir/a.txt"
cat >"$e2e_dir/real.toml" <<TOML
[product]
name = "Acme Test"
install_dir = "Acme Test"
options = ["no-opening-question", "no-completion-message"]

[appearance]
progress_position = "bottom-right"
minimum_step_time = 1500

[[files]]
source = "a.txt"

[languages.English]
messages = $(e2e_messages E 63= 64=)
TOML
e2e_start "$(e2e_build "$e2e_dir/real.toml" real.exe)"
e2e_wait_window E54 || e2e_fail "the installer's run opened no progress window"
e2e_expect_controls "the installer's progress window" E54 1009=E39 1003=E49
read -r left top right bottom <<<"$(rect_of E54)"
e2e_expect_equal "the installer's window ends on the bottom right pixel" "1024 768" "$right $bottom"
e2e_shot progress-installer
e2e_expect_painted "the installer's progress window" progress-installer E54
e2e_click E54 1003
e2e_box E20 E28 7 "the installer's abort question"
e2e_wait_exit 60
e2e_expect_equal "the run ended" 1 "$e2e_exit_code"
[ -f "$e2e_dir/prefix/drive_c/Program Files/Acme Test/a.txt" ] ||
  e2e_fail "after No the run did not go on to place its file"

e2e_finish
