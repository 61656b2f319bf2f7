#!/usr/bin/env bash
# tests/e2e/uninstall_existing_classes.sh: associations that take over classes the machine had
# ("!" records, whose extension already names a class). The installation writes its icon and
# command into the existing class and keeps the old values as backups; the uninstallation puts
# them back: a DefaultIcon that had a value gets it back and stays, a DefaultIcon the installation
# made (no backup) goes, and the class keys stay with their own values. Afterwards the software
# and class keys are exactly as before the installation.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
source "$(dirname "$0")/lib_snapshot.sh"
source "$(dirname "$0")/lib_uninstall.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
name='Acme Classes'
backup="$name Backup"
program='C:\Program Files\Acme Classes\bin\classes.exe'

# extension|class|its DefaultIcon ("-": none)|its open command
classes=(
  'acmeimg|acmeimgfile|C:\Viewer\viewer.exe,2|viewer.exe "%1"'
  'acmenoi|acmenoifile|-|noter.exe "%1"'
)
records=
for row in "${classes[@]}"; do
  IFS='|' read -r extension class icon command <<<"$row"
  wine reg add "HKCR\\.$extension" /ve /d "$class" /f >/dev/null 2>&1
  wine reg add "HKCR\\$class" /ve /d "$class document" /f >/dev/null 2>&1
  wine reg add "HKCR\\$class\\shell\\open\\command" /ve /d "$command" /f >/dev/null 2>&1
  # The verb's menu text is written without a backup (the format keeps none): the machine's is
  # the empty one the project gives.
  wine reg add "HKCR\\$class\\shell\\open" /ve /d "" /f >/dev/null 2>&1
  [ "$icon" == - ] || wine reg add "HKCR\\$class\\DefaultIcon" /ve /d "$icon" /f >/dev/null 2>&1
  records+="
[[associations]]
extension = \"$extension\"
class = \"!Acme.${extension^}\"
description = \"Acme $extension\"
verb = \"open\"
command = \"\\\"%InstallDir%\\\\bin\\\\classes.exe\\\" \\\"%1\\\"\"
icon = \"%InstallDir%\\\\bin\\\\classes.exe,1\"
"
done

install_new_project classes
install_file bin/classes.exe "classes program"
cat >"$install_project/classes.toml" <<EOF_TOML
[product]
name = "$name"
install_dir = "$name"
options = ["uninstall", "no-completion-message"]

[uninstaller]
name = "uninst.exe"

[[files]]
source = "bin/classes.exe"
name = "bin/classes.exe"
$records
[languages.English]
messages = $(uninstall_messages)
EOF_TOML
install_build classes
rm -f "$c/run-classes.cmd"
snapshot_take before

install_run classes '/a'
e2e_wait_exit 60
rm -f "$c/run-classes.cmd"
for row in "${classes[@]}"; do
  IFS='|' read -r extension class icon command <<<"$row"
  e2e_expect_equal ".$extension: the extension keeps its class" "$class" "$(reg_value "HKCR\\.$extension")"
  e2e_expect_equal "$class: the product's icon" "$program,1" "$(reg_value "HKCR\\$class\\DefaultIcon")"
  e2e_expect_equal "$class: the product's command" "\"$program\" \"%1\"" \
    "$(reg_value "HKCR\\$class\\shell\\open\\command")"
  if [ "$icon" == - ]; then
    reg_has_value "HKCR\\$class\\DefaultIcon" "$backup" && e2e_fail "$class: a backup of no icon"
  else
    e2e_expect_equal "$class: the old icon kept" "$icon" "$(reg_value "HKCR\\$class\\DefaultIcon" "$backup")"
  fi
done

uninstall_quietly "$name"
for row in "${classes[@]}"; do
  IFS='|' read -r extension class icon command <<<"$row"
  e2e_expect_equal "$class: the old command is back" "$command" "$(reg_value "HKCR\\$class\\shell\\open\\command")"
  if [ "$icon" == - ]; then
    reg_key_exists "HKCR\\$class\\DefaultIcon" && e2e_fail "$class: the DefaultIcon the installation made is left"
  else
    e2e_expect_equal "$class: the old icon is back" "$icon" "$(reg_value "HKCR\\$class\\DefaultIcon")"
  fi
done
uninstall_wait_gone 'C:\Program Files\Acme Classes' || e2e_fail "the installation folder is left"
snapshot_take after
snapshot_compare "the machine as before" before after

e2e_finish
