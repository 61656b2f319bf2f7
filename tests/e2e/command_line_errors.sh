#!/usr/bin/env bash
# tests/e2e/command_line_errors.sh: a bad command line ends the installer with the usage box: the
# reason, then the usage text naming the installer's own file, in a "FATAL ERROR" box; exit code 1.
source "$(dirname "$0")/lib.sh"
e2e_setup

# The installer runs under a name of its own, so the usage text must show that name.
installer_name='Acme Setup.exe'
cp "$e2e_stub" "$e2e_dir/prefix/drive_c/$installer_name"
installer=$(e2e_c_path "$installer_name")

usage=$'\r\n\r\nUsage:\r\n'"$installer_name"' [/a] [/b1:"commands"] [/b2:"commands"] [/b3:"commands"] [/d:"dir"] [/n:"name"] [/u:"name"] [/r:"program"]'$'\r\n\r\n''/a                  '$'\t''Automatic mode.'$'\r\n''/d:"dir"        '$'\t''Override installation directory.'$'\r\n''/b1:"commands"'$'\t''Add commands to the end of the Pre-Installation Batch.'$'\r\n''/b2:"commands"'$'\t''Add commands to the end of the Post-Installation Batch.'$'\r\n''/b3:"commands"'$'\t''Add commands to the end of the Installation-Exit Batch.'$'\r\n''/n:"name"'$'\t''Override product name.'$'\r\n''/u:"name"'$'\t''Uninstall product by name.'$'\r\n''/r:"program"'$'\t''Run the specified program after a successful installation.'

# name | command-line arguments | the reason the box gives
cases=(
  "illegal-atom|/ab|Illegal command line atom:"$'\n'"ab"
  "illegal-switch|/a -Zz|Illegal command line atom:"$'\n'"Zz"
  "unexpected-word|setup.exe|Unexpected command line parameter:"$'\n'"setup.exe"
  "uninstall-without-name|/u|Product name required"
  "uninstall-empty-name|-U:|Product name required"
)

for entry in "${cases[@]}"; do
  IFS="|" read -r name arguments _ <<<"$entry"
  reason=${entry#*|*|}
  # shellcheck disable=SC2086  # the arguments are split into words on purpose
  e2e_start "$installer" $arguments
  e2e_expect_status "$name: the box is captioned FATAL ERROR" 0 \
    e2e_driver wait --caption "FATAL ERROR" --class "#32770"
  text=$(e2e_box_text "FATAL ERROR")
  e2e_shot "$name"
  e2e_expect_equal "$name: the box text" "$reason$usage" "$text"
  e2e_click "FATAL ERROR" 1
  e2e_wait_exit
  e2e_expect_equal "$name: exit code" 1 "$e2e_exit_code"
done

e2e_finish
