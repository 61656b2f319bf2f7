#!/usr/bin/env bash
# tests/e2e/install_components.sh: COM servers and type libraries placed in the system folder and
# registered after the file loop: a server whose registration entry writes a registry value, one
# whose entry reports failure (still "OK"), a library without the entry, a file that is no
# library; a type library built with widl (registered below HKEY_CLASSES_ROOT\TypeLib) and a
# damaged one. Each outcome is a line of Install.LOG. A font among the files makes the installer
# post the font-change notice to the top-level windows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_install.sh"
e2e_setup

install_new_project parts
cp "$XARU_BUILD/com_server.dll" "$install_project/com_server.dll"
cp "$XARU_BUILD/plain.dll" "$install_project/plain.dll"
cp "$XARU_BUILD/test_library.tlb" "$install_project/test_library.tlb"
install_file notadll.dll "plain text, no library"
install_file broken.tlb "plain text, no type library"
cp "$XARU_SOURCE/examples/demo/fonts/DejaVuSansMono-Oblique.ttf" "$install_project/parts.ttf"
cat >"$install_project/parts.toml" <<'EOF_TOML'
[product]
name = "Parts"
install_dir = "Parts"
options = ["log-always"]

[[files]]
source = "com_server.dll"
kind = "system-com-server"

[[files]]
source = "com_server.dll"
name = "com_server_fail.dll"
kind = "system-com-server"

[[files]]
source = "plain.dll"
kind = "system-com-server"

[[files]]
source = "notadll.dll"
kind = "system-com-server"

[[files]]
source = "test_library.tlb"
kind = "system-type-library"

[[files]]
source = "broken.tlb"
kind = "system-type-library"

[[files]]
source = "parts.ttf"
kind = "font"
caption = "Xaru Parts Oblique (TrueType)"
EOF_TOML
install_build parts
wine "$XARU_BUILD/font_listener.exe" 'C:\font-change.txt' 60 </dev/null >>"$e2e_dir/program.log" 2>&1 &
listener=$!
e2e_driver wait --caption "Font Listener" --timeout 30 >/dev/null || e2e_fail "the font listener did not start"
e2e_start "$(e2e_c_path parts.exe)" /a
e2e_wait_exit 60
install_wait_file 'C:\font-change.txt' 10 || e2e_fail "no font-change notice reached the top-level window"
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null
sys='C:\windows\system32'
log=$(install_text 'C:\Program Files\Parts\Install.LOG')
expected="Registering COM File \"$sys\\com_server.dll\"...OK
Registering COM File \"$sys\\com_server_fail.dll\"...OK
Registering COM File \"$sys\\plain.dll\"...GetProcAddress(\"DllRegisterServer\") Failed
Registering COM File \"$sys\\notadll.dll\"...LoadLibrary() Failed
Registering Type Library \"$sys\\test_library.tlb\"...OK
Registering Type Library \"$sys\\broken.tlb\"...FAILED"
e2e_expect_equal "one log line per component, in file order" "$expected" \
  "$(grep -E '^Registering ' <<<"$log")"
# The failed type library's line is followed by the system's text for the reason and a line end;
# wine has no text for the type-library error codes, so that line is empty here.
install_expect_ending "the failed type library's reason line, then the block's end" \
  'C:\Program Files\Parts\Install.LOG' 'broken.tlb"...FAILED\r\n\r\n\r\nInstallation Complete\r\n\r\n'

registered() { wine reg query "HKCU\\Software\\Xaru Tests\\COM\\$1" /v Registered </dev/null 2>/dev/null | tr -d '\r' | grep -o 'REG_SZ.*' | sed 's/REG_SZ *//'; }
e2e_expect_equal "the server's registration entry ran" "$sys\\com_server.dll" "$(registered com_server.dll)"
e2e_expect_equal "the failing entry ran too" "$sys\\com_server_fail.dll" "$(registered com_server_fail.dll)"
library='HKCR\TypeLib\{6D1E7C2A-3B49-4F0E-9A51-58C0B1D2E3F4}\2.3\0\win32'
e2e_expect_equal "the type library is registered with its path" "$sys\\test_library.tlb" \
  "$(wine reg query "$library" /ve </dev/null 2>/dev/null | tr -d '\r' | grep -o 'REG_SZ.*' | sed 's/REG_SZ *//')"
e2e_expect_contains "the run reports no problem (the outcomes are facts)" "Installation Complete" "$log"

e2e_finish
