#!/usr/bin/env bash
# tests/e2e/installer_resources.sh: the demo's installer carries its own icon and version
# information, read with the system's calls (GetFileVersionInfo, VerQueryValue, the icon group and
# its images): every image of the .ico byte for byte, the texts and numbers from the project; and
# it still installs. A project with a Unicode copyright and a four-part version shows them as written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

c=$e2e_dir/prefix/drive_c
demo=$XARU_SOURCE/examples/demo
"$XARBUILD" "$demo/demo.toml" -o "$c/demo.exe" --stub "$e2e_stub" >"$e2e_dir/build-demo.log" 2>&1 ||
  e2e_abort "the demo's build failed: $(cat "$e2e_dir/build-demo.log")"

# probe NAME: the probe's report on C:\NAME.exe, its images in C:\NAME-icons.
probe() {
  mkdir -p "$c/$1-icons"
  wine "$XARU_BUILD/resource_probe.exe" "C:\\$1.exe" "C:\\$1-icons" </dev/null 2>>"$e2e_dir/probe.log" | tr -d '\r'
}

report=$(probe demo)
printf '%s\n' "$report" >"$e2e_dir/demo-report.txt"
for line in "Numbers=1.0.0.0" "CompanyName=Xaru" "FileDescription=Xaru Demo Setup" "FileVersion=1.0" \
            "LegalCopyright=Copyright 2026 Xaru" "ProductName=Xaru Demo" "ProductVersion=1.0"; do
  e2e_expect_contains "demo: $line" "$line" "$report"
done
# Each image of the .ico (its directory: 16 bytes per image after 6) comes back as it is.
count=$(od -An -tu2 -j4 -N2 "$demo/app.ico" | tr -d ' ')
e2e_expect_contains "demo: the icon group holds every image" "icon $count " "$report"
for i in $(seq "$count"); do
  entry=$((6 + 16 * (i - 1)))
  size=$(od -An -tu4 -j$((entry + 8)) -N4 "$demo/app.ico" | tr -d ' ')
  offset=$(od -An -tu4 -j$((entry + 12)) -N4 "$demo/app.ico" | tr -d ' ')
  tail -c +$((offset + 1)) "$demo/app.ico" | head -c "$size" >"$e2e_dir/image$i.bin"
  cmp -s "$e2e_dir/image$i.bin" "$c/demo-icons/icon$i.bin" || e2e_fail "demo: icon image $i differs from the .ico's"
done

install_run demo '/a /d:"C:\Demo"'
e2e_wait_exit 60
install_expect_file "the branded demo installs" 'C:\Demo\docs\guide.txt'

install_new_project unicode
install_file a.txt "A"
cat >"$install_project/unicode.toml" <<'EOF_TOML'
[product]
name = "Ünïcode Product"
codepage = 1252
version = "4.3.2.1 beta"
copyright = "© 2026 Δοκιμή 試験"
file_description = "Installs the Ünïcode Product"

[[files]]
source = "a.txt"
EOF_TOML
install_build unicode
report=$(probe unicode)
e2e_expect_contains "unicode: numbers" "Numbers=4.3.2.1" "$report"
printf '%s\n' "$report" >"$e2e_dir/unicode-report.txt"
e2e_expect_contains "unicode: version text" "FileVersion=4.3.2.1 beta" "$report"
e2e_expect_contains "unicode: the copyright as written" "LegalCopyright=© 2026 Δοκιμή 試験" "$report"
e2e_expect_contains "unicode: the description" "FileDescription=Installs the Ünïcode Product" "$report"
e2e_expect_contains "unicode: the name" "ProductName=Ünïcode Product" "$report"
case $report in *CompanyName=*) e2e_fail "unicode: a company name without a publisher" ;; esac
e2e_expect_contains "unicode: the stub's own icon stays" "icon " "$report"

e2e_finish
