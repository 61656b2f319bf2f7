#!/usr/bin/env bash
# demo.sh: builds everything, builds the demo installer from examples/demo/demo.toml, and installs
# it under wine on a virtual display, answering its dialogs through the UI driver: the opening
# question, the licence and read-me pages, the directory, the completion message. Then prints where
# the files and Install.LOG landed (Linux paths in the prefix) and lists them, the shortcuts with
# what the shell reads from each, and the registry values it made (product key, file type,
# uninstall entry). Last it uninstalls the product through the command line of its uninstall
# entry, answers the uninstaller's question and final message, and prints what is left (nothing,
# when all goes well). Everything it makes
# is in build/demo: the installer, a fresh wine prefix, screenshots of each screen (last.png is the
# completion message) and the logs.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"

demo=$top/build/demo
rm -rf "$demo"
mkdir -p "$demo"
installer=$demo/XaruDemoSetup.exe
"$top/build/host/xarbuild" "$top/examples/demo/demo.toml" -o "$installer" \
  --stub "$top/build/win32/xaru.exe"

unset DISPLAY
source "$top/scripts/xvfb.sh"
echo "Making a fresh wine prefix in $demo/prefix ..."
"$top/scripts/wine-start.sh" "$demo/prefix" </dev/null >/dev/null 2>&1
source "$top/scripts/wine-env.sh" "$demo/prefix"
trap 'wineserver -k 2>/dev/null; kill ${xvfb_pid:-} 2>/dev/null; true' EXIT
cp "$installer" "$WINEPREFIX/drive_c/"

driver() { wine "$top/build/win32/uidriver.exe" "$@" </dev/null 2>>"$demo/driver.log"; }
# answer CAPTION BUTTON-ID SCREENSHOT: waits for the window, keeps a screenshot, clicks the button.
answer() {
  if ! driver wait --caption "$1" --timeout 60 >/dev/null; then
    echo "demo: the window \"$1\" did not come; see $demo/xaru.log" >&2
    import -window root "$demo/failed.png" 2>/dev/null || true
    exit 1
  fi
  sleep 0.3
  import -window root "$demo/$3.png"
  echo "  $1: clicking $2"
  driver click --caption "$1" --id "$2"
}

echo "Starting: XaruDemoSetup.exe"
wine 'C:\XaruDemoSetup.exe' </dev/null >"$demo/xaru.log" 2>&1 &
stub=$!
answer "Xaru Demo Setup" 6 1-opening-question
answer "Licence Agreement" 1001 2-licence
answer "Read Me" 1001 3-read-me
answer "Installation Directory" 1001 4-directory
answer "Installation Complete" 1 last
wait "$stub" || true

# The prefix's own folders (drive_c), not the dosdevices link that winepath names.
install_dir=$(realpath "$(winepath -u 'C:\Program Files\Xaru Demo' 2>/dev/null)")
echo
echo "The product's files are in $install_dir:"
(cd "$install_dir" && find . -type f | sort | sed 's|^\./|  |')
font=$(realpath "$(winepath -u 'C:\windows\Fonts' 2>/dev/null)")/DejaVuSansMono-Oblique.ttf
[ -f "$font" ] && echo "The font is in $font"
users=$(realpath "$(winepath -u 'C:\users' 2>/dev/null)")
echo
echo "The shortcuts it made, as the shell reads them back:"
find "$users" -iname '*.lnk' | sort | while read -r link; do
  echo "  $link"
  wine "$top/build/win32/link_reader.exe" "$(winepath -w "$link" 2>/dev/null)" </dev/null |
    tr -d '\r' | sed '/^$/d; s/^/    /'
done
log=$install_dir/Install.LOG
if [ -f "$log" ]; then
  echo
  echo "Install.LOG is $log (the uninstall folder; the project's [uninstaller] subdir moves it):"
  tr -d '\r' <"$log" | sed 's/^/  /'
else
  echo "No Install.LOG was written (see $demo/xaru.log)" >&2
  exit 1
fi
echo
echo "Registry values it made:"
for key in 'HKLM\Software\Xaru\Demo' 'HKCU\Software\Xaru\Demo' 'HKCR\.xarudemo' \
  'HKCR\Xaru.DemoDocument' 'HKCR\Xaru.DemoDocument\shell' 'HKCR\Xaru.DemoDocument\shell\open' \
  'HKCR\Xaru.DemoDocument\shell\open\command' \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Xaru Demo'; do
  if values=$(wine "$top/build/win32/regdump.exe" "$key" 2>/dev/null | tr -d '\r'); then
    echo "  $key"
    if [ -n "$values" ]; then sed 's/^/      /; s/|/  /g' <<<"$values"; else echo "      (no values)"; fi
  else
    echo "  $key is missing"
  fi
done

# The product goes again through its own uninstall entry, as Windows' list of programs runs it.
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Xaru Demo'
echo
echo "Uninstalling through the uninstall entry's UninstallString:"
wine "$top/build/win32/run_command_line.exe" "$entry" UninstallString 120 </dev/null \
  >"$demo/uninstall.log" 2>&1 &
uninstaller=$!
answer "Uninstalling Xaru Demo" 6 5-uninstall-question
answer "Uninstall Xaru Demo" 1 6-uninstalled
wait "$uninstaller" || true
# The uninstaller's own file goes once its process has ended.
for _ in $(seq 150); do [ -e "$install_dir" ] || break; sleep 0.2; done
left=0
report_left() { echo "  left: $1"; left=1; }
[ -e "$install_dir" ] && report_left "$install_dir ($(cd "$install_dir" && find . -type f | wc -l) files)"
[ -f "$font" ] && report_left "$font"
while read -r link; do report_left "$link"; done < <(find "$users" -iname '*.lnk' | sort)
for key in 'HKLM\Software\Xaru\Demo' 'HKCU\Software\Xaru\Demo' 'HKCR\.xarudemo' \
  'HKCR\Xaru.DemoDocument' "HKLM\$entry"; do
  wine "$top/build/win32/regdump.exe" "$key" >/dev/null 2>&1 && report_left "$key"
done
if [ "$left" = 0 ]; then
  echo "  The product's files, shortcuts, font, keys and uninstall entry are gone."
fi
echo
echo "Screenshots of each screen: $demo/*.png (the last screen: $demo/last.png, the uninstallation's"
echo "question and final message: 5-uninstall-question.png, 6-uninstalled.png)"
