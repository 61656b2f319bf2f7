#!/usr/bin/env bash
# tests/e2e/windows_builder.sh: xarbuild.exe, the builder as a Windows console program, under wine:
# the demo installer it builds is byte for byte the Linux builder's and installs; a product of
# folders and patterns (and a name beyond ASCII) builds to the same bytes whether its project
# writes "/" or "\"; the sign_command hook runs a Windows program; a certificate's password reaches
# the signing tool (here a stand-in for osslsigncode on PATH) through a named pipe, never on its
# command line.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

builder=$XARU_BUILD/xarbuild.exe
[ -f "$builder" ] || e2e_abort "there is no $builder"
drive_c=$e2e_dir/prefix/drive_c
cp -rp "$XARU_SOURCE/examples/demo" "$drive_c/demo"

# windows_build LOG ARGS...: runs xarbuild.exe with ARGS in the prefix; its output goes to LOG.
windows_build() {
  local log=$1
  shift
  wine "$builder" "$@" </dev/null >"$e2e_dir/$log" 2>&1
}

"$XARBUILD" "$drive_c/demo/demo.toml" -o "$e2e_dir/linux-demo.exe" --stub "$e2e_stub" \
  >"$e2e_dir/linux-demo.log" 2>&1 || e2e_abort "the Linux build failed: $(cat "$e2e_dir/linux-demo.log")"
windows_build windows-demo.log 'C:\demo\demo.toml' -o 'C:\DemoSetup.exe' ||
  e2e_abort "the Windows build failed: $(cat "$e2e_dir/windows-demo.log")"
log=$(tr -d '\r' <"$e2e_dir/windows-demo.log")
e2e_expect_contains "the stub is found beside xarbuild.exe" "(beside the builder)" "$log"
e2e_expect_contains "the build reports its check" "checked with the stub's reader" "$log"
cmp -s "$e2e_dir/linux-demo.exe" "$drive_c/DemoSetup.exe" ||
  e2e_fail "the demo installers differ: $(cmp "$e2e_dir/linux-demo.exe" "$drive_c/DemoSetup.exe" 2>&1)"

e2e_start 'C:\DemoSetup.exe' /a
e2e_wait_exit 60
product='C:\Program Files\Xaru Demo'
for file in 'bin\hello.cmd' 'docs\guide.txt' 'data\settings.ini' 'fonts\LICENSE.txt' Install.LOG; do
  install_expect_file "the Windows-built demo installs" "$product\\$file"
done
e2e_expect_contains "the installation log" "Installation Complete" "$(install_text "$product\\Install.LOG")"
cmp -s "$drive_c/demo/docs/guide.txt" "$(install_unix "$product\\docs\\guide.txt")" ||
  e2e_fail "the installed guide differs from its source"

# Folders and patterns, written with either separator on Windows, "/" on Linux.
product_dir=$drive_c/product
mkdir -p "$product_dir/dist/lib/sub" "$product_dir/dist/données" "$product_dir/src/bin"
for file in dist/a.txt dist/B.txt dist/lib/x.dll dist/lib/x.pdb dist/lib/sub/y.dat dist/données/café.txt \
            src/bin/one.exe src/bin/two.exe src/bin/notes.txt; do
  printf '%s\r\n' "$file" >"$product_dir/$file"
done
find "$product_dir" -type f -exec touch -d '2024-05-31 18:30:00 UTC' {} +
write_product_project() {
  cat >"$product_dir/$1.toml" <<EOF_TOML
[product]
name = "Folders"

[[files]]
source = "$2"
name = "app"
exclude = ["*.pdb"]

[[files]]
source = "$3"
EOF_TOML
}
write_product_project forward dist 'src/bin/*.exe'
write_product_project backward 'dist\\' 'src\\bin\\*.exe'
"$XARBUILD" "$product_dir/forward.toml" -o "$e2e_dir/linux-folders.exe" --stub "$e2e_stub" \
  >"$e2e_dir/linux-folders.log" 2>&1 || e2e_fail "the Linux build of folders failed: $(cat "$e2e_dir/linux-folders.log")"
for form in forward backward; do
  windows_build "windows-$form.log" "C:\\product\\$form.toml" -o "C:\\$form.exe" ||
    e2e_fail "the Windows build of $form failed: $(cat "$e2e_dir/windows-$form.log")"
  cmp -s "$e2e_dir/linux-folders.exe" "$drive_c/$form.exe" ||
    e2e_fail "the $form project built on Windows differs from the Linux build"
done
e2e_expect_contains "the folder's files are counted, the one beyond ASCII too" \
  'files[1] (line 5): "dist\" matched 5 files' "$(tr -d '\r' <"$e2e_dir/windows-backward.log")"
e2e_expect_contains "the summary counts a pattern's files" \
  'files[2] (line 10): "src\bin\*.exe" matched 2 files' "$(tr -d '\r' <"$e2e_dir/windows-backward.log")"

# The sign_command hook runs a Windows program with the installer's paths in Windows form.
cat >"$product_dir/signed.toml" <<'EOF_TOML'
[product]
name = "Signed"

[[files]]
source = "dist/a.txt"

[signing]
sign_command = "cmd /c copy /b %in %out"
EOF_TOML
windows_build windows-signed.log 'C:\product\signed.toml' -o 'C:\signed.exe' --sign ||
  e2e_fail "the build through sign_command failed: $(cat "$e2e_dir/windows-signed.log")"
e2e_expect_contains "the build names its signer" "signed with cmd" "$(tr -d '\r' <"$e2e_dir/windows-signed.log")"
install_expect_file "the signed installer" 'C:\signed.exe'
# A certificate with a password: the stand-in tool reads it from the file -readpass names.
mkdir -p "$drive_c/tools"
cp "$XARU_BUILD/fake_signer.exe" "$drive_c/tools/osslsigncode.exe"
cat >"$product_dir/certified.toml" <<'EOF_TOML'
[product]
name = "Certified"

[[files]]
source = "dist/a.txt"

[signing]
certificate = "dist/B.txt"
password_env = "XARU_FAKE_PASSWORD"
EOF_TOML
export WINEPATH='C:\tools' XARU_FAKE_PASSWORD='s3cret pass'
windows_build windows-certified.log 'C:\product\certified.toml' -o 'C:\certified.exe' --sign ||
  e2e_fail "the build with a certificate failed: $(cat "$e2e_dir/windows-certified.log")"
unset WINEPATH XARU_FAKE_PASSWORD
signer=$(tr -d '\r' <"$drive_c/fake-signer.txt" 2>/dev/null)
e2e_expect_contains "the tool reads the password from the pipe" "password: s3cret pass (11 bytes)" "$signer"
e2e_expect_contains "... whose name it is given" 'argument: \\.\pipe\xarbuild-' "$signer"
[[ "$(grep '^argument:' <<<"$signer")" != *s3cret* ]] || e2e_fail "the password is on the tool's command line"
install_expect_file "the installer signed with the certificate" 'C:\certified.exe'

leftovers=$(find "$drive_c" -maxdepth 1 -name '*.tmp-*' -o -maxdepth 1 -name '*.sign-*')
e2e_expect_equal "no temporary files are left" "" "$leftovers"

e2e_finish
