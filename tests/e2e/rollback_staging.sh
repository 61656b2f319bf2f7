#!/usr/bin/env bash
# tests/e2e/rollback_staging.sh: upgrades whose replacements cannot use the usual staging folder
# still replace every file and leave nothing behind: a product file that bears the staging folder's
# name (the next free name serves), a folder so deep that no staging folder fits in the path (the
# replacement goes beside the file), each with rollback on and off.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

# The destination is 240 characters long: its files fit in a path, a staging folder does not.
deep='C:\'
for _ in 1 2 3 4; do deep+="$(printf 'd%.0s' $(seq 50))\\"; done
deep+=$(printf 'e%.0s' $(seq 33))

# version NAME V [PRODUCT-LINES]: three files in app\, one of them named as the staging folder.
version() {
  install_new_project "$1"
  for file in a.txt b.txt '~xaru-staging'; do install_file "app/$file" "$2 $file"; done
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Acme Stage"
install_dir = "Acme Stage"
options = ["no-completion-message"]
${3:-}

[[files]]
source = "app"
name = "app"
EOF_TOML
  install_build "$1"
}

# upgrade WHAT DIR V1 V2: V1, then V2 over it, silently into DIR; every file is V2's and the
# folder holds the product's files only.
upgrade() {
  local what=$1 dir=$2 file
  install_run "$3" "/a /d:\"$dir\""
  e2e_wait_exit 60
  install_run "$4" "/a /d:\"$dir\""
  e2e_wait_exit 60
  for file in a.txt b.txt '~xaru-staging'; do
    e2e_expect_equal "$what: $file is version 2's" "2.0 $file" "$(install_text "$dir\\app\\$file")"
  done
  e2e_expect_equal "$what: nothing else is left in the folder" $'a.txt\nb.txt\n~xaru-staging' \
    "$(ls -A "$(install_unix "$dir\\app")" | LC_ALL=C sort)"
  rm -rf "$(install_unix "$dir")"
}

version v1 1.0
version v2 2.0
version v1-off 1.0 'rollback = false'
version v2-off 2.0 'rollback = false'

upgrade "name taken" 'C:\Acme Stage' v1 v2
upgrade "name taken, rollback off" 'C:\Acme Stage' v1-off v2-off
[ ${#deep} -eq 240 ] || e2e_abort "the deep folder is ${#deep} characters long"
upgrade "deep folder" "$deep" v1 v2
upgrade "deep folder, rollback off" "$deep" v1-off v2-off

e2e_finish
