#!/usr/bin/env bash
# wine-prefix.sh PREFIX: makes a wine prefix ready for tests, once (later calls return at once).
# A virtual desktop gives windows a frame on a bare X server; real fonts give real text metrics;
# the user folders become real folders so nothing a test creates lands outside the prefix.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
[ -f "$prefix/.ready" ] && exit 0
source "$here/wine-env.sh" "$prefix"
wineboot -i </dev/null >/dev/null 2>&1
wineserver -w
cat > "$prefix/.setup.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
wine regedit /s "$prefix/.setup.reg" </dev/null >/dev/null 2>&1
wineserver -w
cp /usr/share/wine/fonts/{marlett,tahoma,tahomabd}.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
for link in "$prefix"/drive_c/users/*/*; do
  if [ -L "$link" ]; then rm "$link"; mkdir -p "$link"; fi
done
touch "$prefix/.ready"
