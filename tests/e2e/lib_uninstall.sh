# tests/e2e/lib_uninstall.sh: helpers of the uninstallation scenarios (sourced after lib.sh,
# lib_install.sh and lib_registry.sh): messages that name their numbers, and the uninstall entry's
# command lines run as Windows' list of programs runs them.

# uninstall_messages: a project's message table in which each uninstaller message is "U<number>"
# (with the value it receives), so that boxes are found by caption and known by text.
uninstall_messages() {
  local n text table=
  for n in 10 15 20 30 34 35 39 49 53 55 56 57 58 59 67 68 69 70 71 74; do
    text="U$n"
    case $n in 10 | 56 | 59) text="U$n %s" ;; esac
    table+="${table:+, }$n = \"$text\""
  done
  printf '{ %s }' "$table"
}

# uninstall_entry_start KEY-NAME VALUE: starts the command line that the product's uninstall entry
# KEY-NAME holds in VALUE (UninstallString or QuietUninstallString), in the background.
uninstall_entry_start() {
  e2e_start "$XARU_BUILD/run_command_line.exe" \
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" "$2" 60
}

# uninstall_quietly KEY-NAME: runs the quiet command line and waits for it.
uninstall_quietly() {
  uninstall_entry_start "$1" QuietUninstallString
  e2e_wait_exit 90
}

# uninstall_wait_gone WINDOWS-PATH: waits (at most 30 s) for the self-delete batch to remove a path.
uninstall_wait_gone() {
  for _ in $(seq 150); do [ -e "$(install_unix "$1")" ] || return 0; sleep 0.2; done
  return 1
}
