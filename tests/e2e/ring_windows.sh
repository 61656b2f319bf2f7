#!/usr/bin/env bash
# tests/e2e/ring_windows.sh: the file data through rings of every shape the installer meets end
# silently with every file whole, never waiting forever: packed with a window of 1 MiB (the smallest
# the record may declare: every file larger than the ring, through the spool) and 4 MiB (files that
# end in the ring's last MiB, one through the spool), with 2^19 (no usable window: the one buffer),
# and stored unpacked through the 16 MiB ring (files of 12-15 MiB that end in its last 4 MiB, where
# the unpacking thread waits for room while the file loop waits for bytes).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup
mib=$((1024 * 1024))

# make_file PATH MIB NOISE-KIB: MIB MiB (plus 777 bytes), its first NOISE-KIB KiB noise, the rest
# lines that pack.
make_file() {
  mkdir -p "$(dirname "$install_project/$1")"
  {
    head -c $(($3 * 1024)) /dev/urandom
    yes "line of $1" | head -c $(($2 * mib - $3 * 1024 + 777))
  } >"$install_project/$1"
}

# ring_case NAME PACKING BUILD-OPTION FILE:MIB:NOISE-KIB...: a product of these files, built (with
# the foreign builder's option, when not "-"), installed silently and compared byte for byte.
ring_case() {
  local name=$1 packing=$2 option=$3 spec file files=()
  shift 3
  install_new_project "$name"
  printf '[product]\nname = "Ring %s"\ninstall_dir = "Ring %s"\n\n[data]\npacking = %s\n' \
    "$name" "$name" "$packing" >"$install_project/$name.toml"
  for spec in "$@"; do
    IFS=: read -r file size noise <<<"$spec"
    make_file "$file" "$size" "$noise"
    files+=("$file")
    printf '\n[[files]]\nsource = "%s"\nname = "%s"\n' "$file" "$file" >>"$install_project/$name.toml"
  done
  if [ "$option" = - ]; then install_build "$name"; else install_build_foreign "$name" "$option"; fi
  install_run "$name" "/a /d:\"C:\\$name\""
  e2e_wait_exit 120
  for file in "${files[@]}"; do
    cmp -s "$install_project/$file" "$(install_unix "C:\\$name\\$file")" ||
      e2e_fail "$name: $file is missing or differs from the product's file"
  done
}

ring_case window1 true window=20 a.bin:0:0 b.bin:2:1500 c.bin:1:900 d.bin:3:2048 e.bin:0:0
ring_case window4 true window=22 a.bin:2:2000 b.bin:2:2000 c.bin:3:3000 d.bin:5:4000 e.bin:1:900
ring_case nowindow true window=19 a.bin:2:1500 b.bin:1:100
ring_case stored false - a.bin:13:0 b.bin:14:0 c.bin:12:0 d.bin:15:0 e.bin:1:0 f.bin:13:0

e2e_finish
