# wine-env.sh: the wine settings every test run uses (sourced, not run).
# Usage: source scripts/wine-env.sh PREFIX
export WINEPREFIX="$1"
export WINEARCH=win32
export WINEDEBUG=-all
# Groups are separated by ';' (a comma is silently ignored).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export HOME="$WINEPREFIX.home"
mkdir -p "$HOME"
