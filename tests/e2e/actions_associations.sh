#!/usr/bin/env bash
# tests/e2e/actions_associations.sh: the product's registry key under both roots and the file
# associations: a fresh extension with its class, icon and default verb; an extension whose class
# is kept as the backup of its default value; the "!" forms with and without an existing class;
# an empty class for a missing key and for a key without a class; a record for another language;
# two records for one extension; bit 0 clear; no backup of a value equal ignoring case; the record
# lines in Uninstall.DAT. Then a user without rights meets the report texts.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
source "$(dirname "$0")/lib_registry.sh"
e2e_setup

classes='HKEY_CLASSES_ROOT'
backup='Acme Assoc Backup'
dir='C:\Program Files\Acme Assoc'

# What was there before: a class for .acmetxt with its own command, a class name for .acmeold,
# .acmecase pointing at the class in other letters, and .acmeblank without a class.
wine reg add "$classes\\.acmetxt" /ve /d acmetxtfile /f >/dev/null 2>&1
wine reg add "$classes\\acmetxtfile\\shell\\open\\command" /ve /d 'notepad.exe %1' /f >/dev/null 2>&1
wine reg add "$classes\\.acmeold" /ve /d OldClass /f >/dev/null 2>&1
wine reg add "$classes\\.acmecase" /ve /d ACME.CASE /f >/dev/null 2>&1
wine reg add "$classes\\.acmeblank" /v Other /d x /f >/dev/null 2>&1

install_new_project assoc
install_file editor.exe "editor"
cat >"$install_project/assoc.toml" <<'EOF_TOML'
[product]
name = "Acme Assoc"
registry_key = "Acme\\Assoc"
options = ["uninstall", "no-completion-message", "log-always"]

[[files]]
source = "editor.exe"

[[associations]]
extension = "acmedoc"
class = "Acme.Document"
description = "Acme Document"
verb = "open"
verb_text = "&Open with Acme"
command = "\"%InstallDir%\\editor.exe\" \"%1\""
default_verb = true
icon = "%InstallDir%\\editor.exe,0"

[[associations]]
extension = ".acmetxt"
class = "!Acme.Text"
description = "never written: the class is the extension's own"
command = "\"%InstallDir%\\editor.exe\" /text \"%1\""

[[associations]]
extension = "acmeold"
class = "Acme.Old"
command = "old %1"

[[associations]]
extension = "acmenew"
class = "!Acme.New"
description = "Acme New"
command = "new %1"

[[associations]]
extension = "acmenone"
command = "none %1"

[[associations]]
extension = "acmeblank"
command = "blank %1"

[[associations]]
extension = "acmede"
class = "Acme.Deutsch"
language = "Deutsch"
command = "de %1"

[[associations]]
extension = "acmetwo"
class = "Acme.Two"
command = "first %1"

[[associations]]
extension = "acmetwo"
class = "Acme.TwoB"
verb = "edit"
command = "second %1"
default_verb = true

[[associations]]
extension = "acmecase"
class = "Acme.Case"
command = "case %1"

[languages.English]
[languages.Deutsch]
EOF_TOML
install_build assoc

# value KEY [NAME] EXPECTED WHAT
expect_value() { e2e_expect_equal "$4" "$3" "$(reg_value "$classes\\$1" "$2")"; }
expect_no_value() { reg_has_value "$classes\\$1" "$2" && e2e_fail "$3: $1 holds ${2:-its default value}"; }

install_run assoc '/a'
e2e_wait_exit 60
e2e_expect_equal "exit code" 1 "$e2e_exit_code"

# The product key under both roots.
reg_key_exists 'HKLM\Software\Acme\Assoc' || e2e_fail "no product key under HKEY_LOCAL_MACHINE"
reg_key_exists 'HKCU\Software\Acme\Assoc' || e2e_fail "no product key under HKEY_CURRENT_USER"

# A fresh extension: class, description, icon, verb text, command and the default verb.
expect_value .acmedoc '' Acme.Document "fresh: the extension names the class"
expect_value Acme.Document '' 'Acme Document' "fresh: the description"
expect_value 'Acme.Document\DefaultIcon' '' "$dir\\editor.exe,0" "fresh: the icon, expanded"
expect_value 'Acme.Document\shell' '' open "bit 0: the default verb"
expect_value 'Acme.Document\shell\open' '' '&Open with Acme' "fresh: the verb text"
expect_value 'Acme.Document\shell\open\command' '' "\"$dir\\editor.exe\" \"%1\"" "fresh: the command, expanded"
expect_no_value .acmedoc "$backup" "fresh: nothing to back up"

# "!" with an existing class: everything goes into that class, the extension is left alone.
expect_value .acmetxt '' acmetxtfile "! existing: the extension keeps its class"
expect_no_value acmetxtfile '' "! existing: the class's description is left alone"
expect_value 'acmetxtfile\shell\open\command' '' "\"$dir\\editor.exe\" /text \"%1\"" "! existing: the command"
expect_value 'acmetxtfile\shell\open\command' "$backup" 'notepad.exe %1' "! existing: the old command kept as backup"
reg_key_exists "$classes\\Acme.Text" && e2e_fail "! existing: the name after ! was created"

# A plain class over an extension that had one: the old class name is the backup.
expect_value .acmeold '' Acme.Old "plain class: the extension names the new class"
expect_value .acmeold "$backup" OldClass "plain class: the old class name kept as backup"
expect_no_value 'Acme.Old\shell' '' "bit 0 clear: the shell key's default value"

# "!" without an existing class: the name after it, as a plain class.
expect_value .acmenew '' Acme.New "! without class: the extension names the new class"
expect_value Acme.New '' 'Acme New' "! without class: the description"

# No class: a missing key, a key without a class.
reg_key_exists "$classes\\.acmenone" && e2e_fail "no class: the missing extension key was created"
expect_no_value .acmeblank '' "no class, no label: the extension key is left alone"

# Another language: no trace at all.
reg_key_exists "$classes\\.acmede" && e2e_fail "another language: the extension was written"
reg_key_exists "$classes\\Acme.Deutsch" && e2e_fail "another language: the class was written"

# Two records for one extension: the second one's backup holds what the first wrote.
expect_value .acmetwo '' Acme.TwoB "two records: the second class wins"
expect_value .acmetwo "$backup" Acme.Two "two records: the first class kept as backup"
expect_value 'Acme.Two\shell\open\command' '' 'first %1' "two records: the first command"
expect_value 'Acme.TwoB\shell\edit\command' '' 'second %1' "two records: the second command"
expect_value 'Acme.TwoB\shell' '' edit "two records: the second verb is the default"

# Equal ignoring case: written, never backed up.
expect_value .acmecase '' Acme.Case "equal ignoring case: the new spelling"
expect_no_value .acmecase "$backup" "equal ignoring case: no backup"

report=$(install_text "$dir\\Install.LOG")
e2e_expect_contains "key inaccessible" 'Association failed/key inaccessible:  ".acmenone".' "$report"
e2e_expect_contains "no label" 'Association failed/no label:  ".acmeblank".' "$report"
grep -q 'Failed to associate' <<<"$report" && e2e_fail "a record that was written is reported: $report"

expected_records='.acmedoc~!~Acme.Document~!~open
.acmetxt~!~acmetxtfile~!~open
.acmeold~!~Acme.Old~!~open
.acmenew~!~Acme.New~!~open
.acmetwo~!~Acme.Two~!~open
.acmetwo~!~Acme.TwoB~!~edit
.acmecase~!~Acme.Case~!~open'
data=$(install_text "$dir\\Uninstall.DAT")
e2e_expect_equal "the record lines after [Associations]" "$expected_records" "$(sed -n '/^\[Associations\]$/,$p' <<<"$data" | tail -n +2)"

# The same installer again over itself: every value stays, and the first backups are untouched.
install_run assoc '/a'
e2e_wait_exit 60
expect_value .acmeold "$backup" OldClass "repeated: the first backup stays"
expect_value 'acmetxtfile\shell\open\command' "$backup" 'notepad.exe %1' "repeated: the first command backup stays"
expect_value .acmetwo "$backup" Acme.Two "repeated: two records, the backup of the first run stays"

# A user without administrator rights. Wine keeps no access lists on its registry, so whatever it
# lets him write is noted; whatever it refuses must come with the report texts.
install_new_project restricted
install_file editor.exe "editor"
cat >"$install_project/restricted.toml" <<'EOF_TOML'
[product]
name = "Acme Restricted"
registry_key = "Acme\\Restricted"
install_dir = "C:\\Restricted"
options = ["uninstall", "automatic", "no-completion-message", "log-always"]

[[files]]
source = "editor.exe"

[[associations]]
extension = "acmerestricted"
class = "Acme.Restricted"
command = "r %1"
EOF_TOML
install_build restricted
# run_restricted quotes each argument, so the archive asks for automatic mode instead of /a.
e2e_start "$XARU_BUILD/run_restricted.exe" 'C:\restricted.exe'
e2e_wait_exit 60
report=$(install_text 'C:\Restricted\Install.LOG')
restricted_check() {  # restricted_check KEY WHAT TEXT
  if reg_key_exists "$1"; then
    echo "NOTE: wine let the user without rights write $1"
  else
    e2e_expect_contains "no rights: $2" "$3" "$report"
  fi
}
restricted_check 'HKLM\Software\Acme\Restricted' "the product key report" $'Error creating registry keys:\nAcme\\Restricted'
restricted_check 'HKCR\.acmerestricted' "the association report" 'Failed to associate file type:  ".acmerestricted".'
restricted_check 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Acme Restricted' \
  "the uninstall key report" 'Unable to save the uninstall information to the registry.  Uninstall will not work properly.'

# Keys the registry refuses to anyone (a name above 255 characters): each failure in the report's
# own words, and the installation goes on.
long=$(printf 'L%.0s' $(seq 300))
install_new_project refused
install_file editor.exe "editor"
cat >"$install_project/refused.toml" <<EOF_TOML
[product]
name = "Acme Refused"
registry_key = "Acme\\\\$long"
uninstall_key = "$long"
install_dir = "C:\\\\Refused"
options = ["uninstall", "no-completion-message", "log-always"]

[[files]]
source = "editor.exe"

[[associations]]
extension = "$long"
class = "Acme.Refused"
command = "r %1"

[[associations]]
extension = "x$long"
class = "!Acme.Refused"
command = "r %1"

[[associations]]
extension = "acmerefused"
class = "$long"
command = "r %1"
EOF_TOML
install_build refused
install_run refused '/a'
e2e_wait_exit 60
report=$(install_text 'C:\Refused\Install.LOG')
e2e_expect_contains "refused: the product key report" "Error creating registry keys:
Acme\\$long

" "$report"
# The extension key fails, the class and its command are written: that is no failure.
grep -q "file type:  \".$long\"" <<<"$report" && e2e_fail "refused: a written command reported"
e2e_expect_contains "refused: an existing class that cannot be looked up" \
  "Association failed/key inaccessible:  \".x$long\".

" "$report"
e2e_expect_contains "refused: a class name that cannot be created" 'Failed to associate file type:  ".acmerefused".' "$report"
e2e_expect_contains "refused: the uninstall key report" \
  'Unable to save the uninstall information to the registry.  Uninstall will not work properly.' "$report"
install_expect_file "refused: the files are installed all the same" 'C:\Refused\editor.exe'
e2e_expect_equal "refused: the record lines of the written records" \
  ".$long~!~Acme.Refused~!~open
.acmerefused~!~$long~!~open" "$(install_text 'C:\Refused\Uninstall.DAT' | sed -n '/^\[Associations\]$/,$p' | tail -n +2)"

e2e_finish
