#!/usr/bin/env bash
# tests/e2e/ui_background.sh: screenshots of the background window behind the opening question:
# the vertical gradient from the top colour to the bottom colour, one plain colour when both are
# equal, the title at each of the six positions with and without its shadow (one title of two
# lines), and the picture in each stretch mode. A few pixels of each shot are checked, so a blank
# or black window fails.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_ui.sh"
e2e_setup

printf 'payload\r\n' >"$e2e_dir/a.txt"
yellow=255,255,0
black=0,0,0
# A 100 x 80 picture of four quadrants: red and green above, blue and white below.
convert -size 50x40 xc:'#FF0000' -size 50x40 xc:'#00FF00' +append \
  \( -size 50x40 xc:'#0000FF' -size 50x40 xc:'#FFFFFF' +append \) -append \
  -type TrueColor "BMP3:$e2e_dir/quadrants.bmp"

# Where a short title stands at each position on the 1024 x 768 screen.
declare -A title_area=([top-left]=150x60+0+0 [top-centre]=200x60+412+0 [top-right]=150x60+874+0
  [bottom-left]=150x60+0+708 [bottom-centre]=200x60+412+708 [bottom-right]=150x60+874+708)

# shows NAME APPEARANCE [TITLE]: builds an installer with these [appearance] lines, starts it and
# takes the screenshot NAME behind its opening question, then answers No.
shows() {
  local name=$1 appearance=$2 title=${3:-XY}
  cat >"$e2e_dir/$name.toml" <<TOML
[product]
name = "Acme Test"
options = ["full-screen"]

[appearance]
$appearance

[[files]]
source = "a.txt"

[languages.English]
messages = $(e2e_messages E 0="$title")
TOML
  e2e_start "$(e2e_build "$e2e_dir/$name.toml" "$name.exe")"
  e2e_wait_window E65 || e2e_fail "$name: no opening question"
  sleep 0.5
  e2e_shot "$name"
  e2e_click E65 7
  e2e_wait_exit
}

# expect_title NAME POSITION SHADOW: the title colour only at POSITION, its shadow only there too.
expect_title() {
  local name=$1 position=$2 shadow=$3 place
  for place in "${!title_area[@]}"; do
    local expected=absent
    [ "$place" == "$position" ] && expected=present
    e2e_expect_colour "$name: title at $place" "$name" "${title_area[$place]}" "$yellow" "$expected"
  done
  local shadowed=absent
  [ "$shadow" -gt 0 ] && shadowed=present
  e2e_expect_colour "$name: shadow" "$name" "${title_area[$position]}" "$black" "$shadowed"
}

expect_gradient() {
  e2e_expect_pixel "$1: top colour" "$1" 300 0 192,0,0 1
  e2e_expect_pixel "$1: middle colour" "$1" 300 384 96,0,96 3
  e2e_expect_pixel "$1: bottom colour" "$1" 300 767 0,0,192 2
}

expect_mono() {
  e2e_expect_pixel "$1: plain colour at the top" "$1" 300 0 32,128,32
  e2e_expect_pixel "$1: plain colour at the bottom" "$1" 300 767 32,128,32
}

gradient='top_color = "#C00000"
bottom_color = "#0000C0"
title_color = "#FFFF00"'
mono='top_color = "#208020"
bottom_color = "#208020"
title_color = "#FFFF00"'

shows title-top-left "$gradient
title_position = \"top-left\"
title_shadow = 3"
expect_gradient title-top-left
expect_title title-top-left top-left 3

shows title-top-centre "$gradient
title_position = \"top-centre\"
title_shadow = 0"
expect_gradient title-top-centre
expect_title title-top-centre top-centre 0

shows title-top-right "$gradient
title_position = \"top-right\"
title_shadow = 1"
expect_title title-top-right top-right 1

shows title-bottom-left "$mono
title_position = \"bottom-left\"
title_shadow = 0"
expect_mono title-bottom-left
expect_title title-bottom-left bottom-left 0

shows title-bottom-centre "$gradient
title_position = \"bottom-centre\"
title_shadow = 2" 'XY\nZW'
expect_title title-bottom-centre bottom-centre 2
e2e_expect_colour "two title lines: the first" title-bottom-centre 200x20+412+704 "$yellow" present
e2e_expect_colour "two title lines: between them" title-bottom-centre 200x8+412+728 "$yellow" absent
e2e_expect_colour "two title lines: the second" title-bottom-centre 200x20+412+738 "$yellow" present

shows title-bottom-right "$mono
title_position = \"bottom-right\"
title_shadow = 0"
expect_mono title-bottom-right
expect_title title-bottom-right bottom-right 0

# The picture's four quadrants: red 255,0,0 / green 0,255,0 above, blue 0,0,255 / white below.
picture='background_bitmap = "quadrants.bmp"
title_position = "none"
top_color = "#C00000"
bottom_color = "#0000C0"'

shows picture-stretch "$picture
stretch_mode = \"stretch\"
bitmap_size = 50"
e2e_expect_pixel "stretched over the middle half: its top left" picture-stretch 258 194 255,0,0
e2e_expect_pixel "stretched: its bottom right" picture-stretch 765 573 255,255,255
e2e_expect_pixel "stretched: the gradient outside" picture-stretch 250 190 144,0,47 3

shows picture-whole-factor "$picture
stretch_mode = \"whole-factor\"
bitmap_size = 100"
e2e_expect_pixel "nine times enlarged, centred: top left" picture-whole-factor 64 26 255,0,0
e2e_expect_pixel "nine times enlarged: top right" picture-whole-factor 959 26 0,255,0
e2e_expect_pixel "nine times enlarged: bottom left" picture-whole-factor 64 741 0,0,255
e2e_expect_pixel "nine times enlarged: the gradient beside it" picture-whole-factor 58 26 185,0,7 8

shows picture-fit "$picture
stretch_mode = \"fit\"
bitmap_size = 100"
e2e_expect_pixel "fitted to the height, centred: top left" picture-fit 34 2 255,0,0
e2e_expect_pixel "fitted: bottom right" picture-fit 989 765 255,255,255
e2e_expect_pixel "fitted: the gradient beside it" picture-fit 28 2 192,0,0 2

shows picture-tile "$picture
stretch_mode = \"tile\"
bitmap_size = 100"
e2e_expect_pixel "tiled: the first tile's top left" picture-tile 5 5 255,0,0
e2e_expect_pixel "tiled: the first tile's top right" picture-tile 55 5 0,255,0
e2e_expect_pixel "tiled: the second column" picture-tile 105 5 255,0,0
e2e_expect_pixel "tiled: the second row" picture-tile 5 85 255,0,0
e2e_expect_pixel "tiled: the last, cut tile" picture-tile 1020 760 0,0,255

e2e_finish
