#!/usr/bin/env bash
# tests/e2e/ui_high_dpi.sh: the installer at 96 and at 144 DPI (the prefix's LogPixels): the
# background window's title grows with the DPI (its height in pixels 1.5 times as tall), and every
# dialog (language, password, licence, read-me, directory, progress) is painted with each control
# inside the window and each text inside its control. Screenshots dpi-96-* and dpi-144-*.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

printf 'payload\r\n' >"$e2e_dir/a.txt"
head -c 3000000 /dev/urandom >"$e2e_dir/big.bin"
printf 'Licence of <PRODUCT>: a line long enough to be wrapped inside the licence box of the dialog.\r\n' >"$e2e_dir/license.txt"
printf 'Read me.\r\n' >"$e2e_dir/readme.txt"
cat >"$e2e_dir/dpi.toml" <<TOML
[product]
name = "Acme Test"
install_dir = "Acme Test"
password = "Abc"
options = ["full-screen", "directory-dialog", "no-completion-message"]

[appearance]
title_color = "#FF0000"
top_color = "#000040"
bottom_color = "#000040"
title_shadow = 0
title_position = "top-left"
minimum_step_time = 1500

[pages]
license = ["license.txt"]
readme = ["readme.txt"]

[data]
packing = false

[[files]]
source = "a.txt"

[[files]]
source = "big.bin"

[languages.English]
messages = $(e2e_messages E 0="XY" 64="")

[languages.Deutsch]
messages = $(e2e_messages D 0="XY" 64="")
TOML
installer=$(e2e_build "$e2e_dir/dpi.toml" dpi.exe)

# sees WHAT CAPTION SHOT: the dialog CAPTION is painted and its controls and texts fit.
sees() {
  e2e_wait_window "$2" || { e2e_fail "$1: no window $2"; return; }
  sleep 0.3
  e2e_shot "$3"
  e2e_expect_painted "$1" "$3" "$2"
  local fits
  fits=$(e2e_driver fits --caption "$2")
  e2e_expect_contains "$1: every control and text fits" "fits=1" "$fits"
}

declare -A title_height
for dpi in 96 144; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  wineserver -k
  sleep 0.5
  "$XARU_SOURCE/scripts/wine-start.sh" "$e2e_dir/prefix" </dev/null >/dev/null 2>&1
  e2e_start "$installer"
  sees "$dpi DPI: language dialog" "Choose Your Language" "dpi-$dpi-language"
  e2e_driver select English --caption "Choose Your Language" --id 1017 >/dev/null
  e2e_click "Choose Your Language" 1001
  e2e_wait_window E65 || e2e_fail "$dpi DPI: no opening question"
  sleep 0.5
  e2e_shot "dpi-$dpi-background"
  title_height[$dpi]=$(convert "$e2e_dir/dpi-$dpi-background.png" -crop 300x120+0+0 +repage -fuzz 20% \
    -fill black +opaque '#FF0000' -trim -format '%h' info:)
  e2e_click E65 6
  sees "$dpi DPI: password dialog" E75 "dpi-$dpi-password"
  e2e_driver type Abc --caption E75 --id 1019
  e2e_click E75 1001
  sees "$dpi DPI: licence lead page" E44 "dpi-$dpi-licence-lead"
  e2e_click E44 1001
  e2e_driver gone --caption E44 --timeout 5 >/dev/null
  sees "$dpi DPI: licence page" E44 "dpi-$dpi-licence"
  e2e_click E44 1001
  sees "$dpi DPI: read-me dialog" E50 "dpi-$dpi-readme"
  e2e_click E50 1001
  sees "$dpi DPI: directory dialog" E24 "dpi-$dpi-directory"
  e2e_driver type "C:\\Dpi$dpi" --caption E24 --id 1015
  e2e_click E24 1001
  sees "$dpi DPI: progress window" E54 "dpi-$dpi-progress"
  e2e_wait_exit 60
  [ -f "$e2e_dir/prefix/drive_c/Dpi$dpi/big.bin" ] || e2e_fail "$dpi DPI: the product was not installed"
done

# The title's pixel height follows the DPI: 1.5 times as tall at 144 as at 96, within a tenth.
small=${title_height[96]:-0} large=${title_height[144]:-0}
if [ "$small" -le 0 ] || [ $((large * 20)) -lt $((small * 27)) ] || [ $((large * 20)) -gt $((small * 33)) ]; then
  e2e_fail "the title is $small pixels tall at 96 DPI and $large at 144: not 1.5 times"
fi
e2e_finish
