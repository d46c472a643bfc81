#!/bin/sh
# The Windows installer under Wine, as a quiet install (/S) would run it: the game in the
# player's own programs folder with its Start-menu entry and its uninstall entry; then the
# uninstaller takes all that away and leaves the player's saves in %APPDATA%\Pebbleskip.
# Usage: installer_test.sh BUILD_DIR (after windows/package made the installer there)
set -u
build=${1:?usage: installer_test.sh BUILD_DIR}
setup=$(ls "$build"/Pebbleskip-*-setup.exe 2>/dev/null | head -n 1)
[ -n "$setup" ] || { echo "windows_installer: no installer in $build (make windows)"; exit 1; }
wine=$(command -v /usr/lib/wine/wine64 wine64 wine | head -n 1)
[ -n "$wine" ] || { echo "windows_installer: Wine is missing (scripts/install-deps --windows)"; exit 1; }
wineserver=$(command -v /usr/lib/wine/wineserver wineserver | head -n 1)
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failed=0
fail() { echo "windows_installer: $*"; failed=1; }
unix() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
appdata=$(unix "$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
local_appdata=$(unix "$("$wine" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
[ -d "$appdata" ] && [ -d "$local_appdata" ] || { echo "windows_installer: no %APPDATA% in $WINEPREFIX"; exit 1; }
game="${local_appdata%/}/Programs/Pebbleskip"
entry="${appdata%/}/Microsoft/Windows/Start Menu/Programs/Pebbleskip.lnk"
saves="${appdata%/}/Pebbleskip"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pebbleskip'
rm -rf "$game" "$entry"
# A save of the player's, as a game played earlier left it.
mkdir -p "$saves"
echo "the player's progress" > "$saves/save1.dat"

# The installer and the uninstaller return before their work is done: wineserver -w waits.
timeout 120 "$wine" "$setup" /S || fail "the installer exited with $?"
timeout 60 "$wineserver" -w
for f in pebbleskip.exe levels.dat graphics/font.dat LICENSE.txt Uninstall.exe; do
  [ -f "$game/$f" ] || fail "not installed: $game/$f"
done
[ -f "$entry" ] || fail "no Start-menu entry $entry"
"$wine" reg query "$key" /v UninstallString > /dev/null 2>&1 || fail "no uninstall entry $key"

timeout 120 "$wine" "$game/Uninstall.exe" /S || fail "the uninstaller exited with $?"
timeout 60 "$wineserver" -w
[ -e "$game" ] && fail "the uninstaller left $game: $(ls -A "$game" | tr '\n' ' ')"
[ -e "$entry" ] && fail "the uninstaller left the Start-menu entry"
"$wine" reg query "$key" > /dev/null 2>&1 && fail "the uninstaller left $key"
[ "$(cat "$saves/save1.dat" 2>/dev/null)" = "the player's progress" ] || fail "the uninstaller did not keep the save"
rm -rf "$saves"
[ "$failed" -eq 0 ] && echo "windows_installer: installed quietly with its Start-menu entry; uninstalled, the save kept"
exit "$failed"
