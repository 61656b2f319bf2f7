#!/usr/bin/env bash
# tests/e2e/signed_installer.sh: an installer signed with osslsigncode and a self-signed certificate
# made here, the stub check on, its data in the image and behind it: osslsigncode accepts the
# signature, a changed byte of the payload section breaks it, each signed installer installs the
# product's bytes silently, and a changed byte of the stub still stops it with code 40. The
# uninstaller the installer cuts from itself is shown by `xarbuild inspect` without a certificate
# entry (the installer writes it to disk with the uninstall registration).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

install_new_project signed
head -c 150000 /dev/urandom >"$install_project/random.bin"
install_file docs/small.txt "A small file"
keys=$e2e_dir/keys
mkdir -p "$keys"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Xaru-Test-Signer \
  -keyout "$keys/key.pem" -out "$keys/cert.pem" >/dev/null 2>&1 &&
  openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/signer.p12" \
    -passout pass:e2e-secret >/dev/null 2>&1 || e2e_abort "openssl could not make the test certificate"

write_project() {  # write_project NAME EXTRA-TOML
  cat >"$install_project/$1.toml" <<EOF_TOML
[product]
name = "Signed Test"
install_dir = "Signed Test"
options = ["check-stub"]

$2

[signing]
certificate = "$keys/signer.p12"
password_env = "XARU_E2E_SIGNING_PASSWORD"

[[files]]
source = "random.bin"
name = "bin/random.bin"

[[files]]
source = "docs/small.txt"
name = "small.txt"
EOF_TOML
}

build_signed() {  # build_signed NAME
  XARU_E2E_SIGNING_PASSWORD=e2e-secret "$XARBUILD" "$install_project/$1.toml" --sign \
    -o "$e2e_dir/prefix/drive_c/$1.exe" --stub "$e2e_stub" >"$e2e_dir/build-$1.log" 2>&1 ||
    e2e_abort "the signed build of $1 failed: $(cat "$e2e_dir/build-$1.log")"
}

verifies() { osslsigncode verify -CAfile "$keys/cert.pem" -in "$1" >/dev/null 2>&1; }

c=$e2e_dir/prefix/drive_c
for layout in image outside; do
  extra=''
  [ "$layout" = outside ] && extra=$'[data]\noutside_image = true'
  write_project "$layout" "$extra"
  build_signed "$layout"
  verifies "$c/$layout.exe" || e2e_fail "$layout: osslsigncode does not accept the signed installer"
  inspected=$("$XARBUILD" inspect "$c/$layout.exe")
  e2e_expect_contains "$layout: inspect shows the signature" "signature: certificate table at" "$inspected"
  e2e_expect_contains "$layout: the uninstaller has no certificate entry" \
    "certificate entry 0x0 (0 bytes), checksum 0x0" "$inspected"

  section=$(( $(printf '%s\n' "$inspected" | sed -n 's/.*raw data at \(0x[0-9A-F]*\),.*/\1/p') ))
  cp "$c/$layout.exe" "$c/$layout-damaged.exe"
  e2e_flip_byte "$c/$layout-damaged.exe" $((section + 300))
  verifies "$c/$layout-damaged.exe" && e2e_fail "$layout: a changed byte of the payload section still verifies"

  install_run "$layout" "/a /d:\"C:\\$layout\""
  e2e_wait_exit 60
  cmp -s "$install_project/random.bin" "$(install_unix "C:\\$layout\\bin\\random.bin")" ||
    e2e_fail "$layout: the signed installer did not install bin\\random.bin as it is"
  e2e_expect_equal "$layout: small.txt" "A small file" "$(install_text "C:\\$layout\\small.txt")"
done

# The stub check is on: a changed byte of the stub (outside the two fields signing sets) stops it.
cp "$c/image.exe" "$c/stub-damaged.exe"
printf 'X' | dd of="$c/stub-damaged.exe" bs=1 seek=1024 conv=notrunc status=none
e2e_start "$(e2e_c_path stub-damaged.exe)" /a
e2e_expect_contains "a changed stub byte of a signed installer" "Error code: 40" "$(e2e_box_text "FATAL ERROR")"
e2e_click "FATAL ERROR" 1
e2e_wait_exit

e2e_finish
