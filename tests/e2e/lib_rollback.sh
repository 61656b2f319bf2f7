# tests/e2e/lib_rollback.sh: helpers of the rollback scenarios (sourced after lib.sh, lib_install.sh,
# lib_ui.sh and lib_snapshot.sh): products of a few hundred files with one file held open in the
# middle of the file loop, where the loop waits for it long enough for a cancel or a kill to land,
# and listings of files with their times and modes.

rollback_c=$e2e_dir/prefix/drive_c

# The files the loop waits at, held by rollback_hold: each takes the writer's attempts, about 1.5 s.
rollback_held=('held\locked0.txt' 'held\locked1.txt' 'held\locked2.txt' 'held\locked3.txt')

# rollback_product NAME VERSION COUNT: a product folder whose files are written in this order:
# COUNT files in bin\, the files of rollback_held, COUNT files more in late\, all with VERSION in
# their text. Their [[files]] tables go to $install_project/files.toml.
rollback_product() {
  local name=$1 version=$2 count=$3 i
  install_new_project "$name"
  for ((i = 0; i < count; i++)); do
    install_file "early/f$i.txt" "$version early $i"
    install_file "late/f$i.txt" "$version late $i"
  done
  for ((i = 0; i < ${#rollback_held[@]}; i++)); do install_file "held/locked$i.txt" "$version held"; done
  {
    printf '[[files]]\nsource = "early"\nname = "bin"\n\n'
    printf '[[files]]\nsource = "held"\nname = "held"\n\n'
    printf '[[files]]\nsource = "late"\nname = "late"\n\n'
  } >"$install_project/files.toml"
}

# rollback_hold_product DIR: holds the files of rollback_held below the Windows folder DIR.
rollback_hold_product() {
  local paths=() file
  for file in "${rollback_held[@]}"; do paths+=("$1\\$file"); done
  rollback_hold "${paths[@]}"
}

# rollback_hold WINDOWS-PATH...: holds the files without sharing (at most 120 s) until
# rollback_release.
rollback_holder=
rollback_hold() {
  rm -f "$rollback_c/held-marker"
  wine "$XARU_BUILD/file_holder.exe" 'C:\held-marker' 120 "$@" </dev/null \
    >>"$e2e_dir/holder.log" 2>&1 &
  rollback_holder=$!
  install_wait_file 'C:\held-marker' 20 || e2e_abort "the files could not be held: $*"
}
rollback_release() {
  rm -f "$rollback_c/held-marker"
  [ -n "$rollback_holder" ] && wait "$rollback_holder"
  rollback_holder=
}

# rollback_wait_for WINDOWS-DIR COUNT: waits (at most 60 s) until the installer has written COUNT
# files into the folder.
rollback_wait_for() {
  local dir
  dir=$(install_unix "$1")
  for _ in $(seq 600); do
    [ "$(ls "$dir" 2>/dev/null | wc -l)" -ge "$2" ] && return 0
    sleep 0.1
  done
  e2e_fail "the installer did not write $2 files into $1"
  return 1
}

# rollback_listing NAME DIR: every file below DIR (a Linux path) with its size, modification time,
# mode and hash, into $e2e_dir/listing-NAME.
rollback_listing() {
  (cd "$2" 2>/dev/null && find . -type f -printf '%p %s %T@ %m\n' | LC_ALL=C sort |
    while read -r path rest; do printf '%s %s %s\n' "$path" "$rest" "$(sha1sum <"$path" | cut -c1-40)"; done) \
    >"$e2e_dir/listing-$1"
}

# rollback_journals [PLACE]: the journal folders left, one a line: an administrator's run keeps them
# in the Windows folder (PLACE windows), any other run in the temporary folder (PLACE temp); both
# without PLACE.
rollback_journals() {
  local places=("$(windows_temp)" "$rollback_c/windows")
  [ "${1:-}" = temp ] && places=("${places[0]}")
  [ "${1:-}" = windows ] && places=("${places[1]}")
  for place in "${places[@]}"; do ls "$place" 2>/dev/null | grep -i '^XARU-RUN-'; done
}
