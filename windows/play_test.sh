#!/bin/sh
# The Windows game as a player gets it (the folder that goes into the zip) under Wine and a
# virtual X server: unpacked into a folder whose name is not ASCII and started from another
# folder, it finds its data beside itself, wins the first level through a key script and keeps
# the win in the Wine user's %APPDATA%\Pebbleskip.
# The win saves a first time; Return on the level-complete screen then shows the map, which
# saves again with the share of levels complete, so that save must have replaced the first one:
# the case the C library's rename refuses on Windows.
# Usage: play_test.sh BUILD_DIR (after windows/package made BUILD_DIR/Pebbleskip)
set -u
build=${1:?usage: play_test.sh BUILD_DIR}
game="$build/Pebbleskip/pebbleskip.exe"
[ -f "$game" ] || { echo "windows_play: no $game (make windows)"; exit 1; }
wine=$(command -v /usr/lib/wine/wine64 wine64 wine | head -n 1)
[ -n "$wine" ] || { echo "windows_play: Wine is missing (scripts/install-deps --windows)"; exit 1; }
work=$(mktemp -d /tmp/pebbleskip_windows_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "windows_play: $*"; failed=1; }
# A Wine prefix of the build's own, made on the first run; no .NET or browser engine is wanted.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
appdata_windows=$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
appdata=$("$wine" winepath -u "$appdata_windows" 2>/dev/null | tr -d '\r')
# Those two runs started the prefix's server and desktop without the virtual display; a game
# started while they live would get their display-less desktop and no window. Let them end.
wineserver=$(command -v /usr/lib/wine/wineserver wineserver | head -n 1)
timeout 60 "$wineserver" -w
[ -n "$appdata" ] && [ -d "$appdata" ] || { echo "windows_play: no %APPDATA% in $WINEPREFIX ('$appdata_windows')"; exit 1; }
saves="${appdata%/}/Pebbleskip"
rm -rf "$saves"
# The same moves as the native tests, with longer waits: Wine's first window takes a while.
. "$(dirname "$0")/../tests/shell/first_level_win.sh"
first_level_win "$work/win.txt" 6000 6000 title
printf 'key return\nwait 5000\n' >> "$work/win.txt"
mkdir "$work/cwd"
# Unpacked into a folder whose name is not ASCII, as a player's user folder often is: the
# pictures, sounds and levels are all read through that path.
unpacked="$work/Spiele für Jörg"
mkdir "$unpacked" && cp -r "$build/Pebbleskip" "$unpacked/" || exit 1
game="$unpacked/Pebbleskip/pebbleskip.exe"
(cd "$work/cwd" && SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/win.txt" \
  timeout 180 xvfb-run -a -s "-screen 0 1024x768x24" "$wine" "$game" > "$work/game.log" 2>&1)
status=$?
[ "$status" -eq 0 ] || { tail -n 20 "$work/game.log"; fail "the game under Wine exited with $status"; }
record=$(python3 "$(dirname "$0")/../tests/shell/save_record.py" "$saves/save1.dat" triangular.lev) ||
  fail "no saved win in %APPDATA%\\Pebbleskip ($saves): $(ls -A "$saves" 2>&1 | tr '\n' ' ')"
[ "$record" = "best 6 moves 1 2 2" ] || fail "the first level saved as '$record', not 'best 6 moves 1 2 2'"
[ -e "$saves/save1.dat.new" ] && fail "the part-written save1.dat.new was left beside the save"
# The log names each write of the save; the map's, the last, went over the win's.
log="$work/game.log"
[ -f "$saves/pebbleskip.log" ] && log="$saves/pebbleskip.log"
writes=$(grep -c 'save1\.dat\.new", "wb"' "$log")
[ "$writes" -ge 2 ] || fail "the save was written $writes times, not at least twice (log: $log)"
map=$(python3 "$(dirname "$0")/../tests/shell/save_record.py" "$saves/save1.dat" --map)
[ "$map" != "complete 0%" ] || fail "the map's save did not replace the win's: the save says $map"
ls -A "$work/cwd" | grep -q . && fail "the game wrote into the folder it was started from: $(ls -A "$work/cwd")"
[ "$failed" -eq 0 ] && echo "windows_play: won the first level under Wine; the save in %APPDATA%\\Pebbleskip was replaced $((writes - 1)) times"
exit "$failed"
