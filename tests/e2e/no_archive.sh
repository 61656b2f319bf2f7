#!/usr/bin/env bash
# tests/e2e/no_archive.sh: the bare stub, started without arguments, carries no archive: it says so
# in a "FATAL ERROR" box and ends with exit code 1.
source "$(dirname "$0")/lib.sh"
e2e_setup

expected=$'This program performs installations and uninstallations.\r\nThere is no installation archive present.\r\nNo Uninstallation parameters were specified.\r\n\r\nYou should not delete this program or execute it directly.'

e2e_start "$e2e_stub"
text=$(e2e_box_text "FATAL ERROR")
e2e_shot no-archive
e2e_expect_equal "the no-archive text" "$expected" "$text"
e2e_click "FATAL ERROR" 1
e2e_wait_exit
e2e_expect_equal "exit code" 1 "$e2e_exit_code"
e2e_expect_status "the box is gone" 0 e2e_driver gone --caption "FATAL ERROR" --timeout 5

e2e_finish
