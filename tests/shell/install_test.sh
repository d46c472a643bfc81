#!/bin/sh
# Installs the built game into a temporary DESTDIR and plays the installed binary from another
# working directory with a temporary HOME under the dummy video driver: it must find its
# installed data, save a won level's best score under that HOME and write nothing where it was
# started.
# Usage: install_test.sh BUILD_DIR PREFIX APP_ID
set -u
build=${1:?usage: install_test.sh BUILD_DIR PREFIX APP_ID}
prefix=${2:?usage: install_test.sh BUILD_DIR PREFIX APP_ID}
app_id=${3:?usage: install_test.sh BUILD_DIR PREFIX APP_ID}
work=$(mktemp -d /tmp/pebbleskip_install_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "install: $*"; failed=1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
game="$root$prefix/games/pebbleskip"
data="$root$prefix/share/games/pebbleskip"
for f in "$game" "$data/levels.dat" "$data/graphics/font.dat" "$data/graphics/icon.bmp" \
    "$root$prefix/share/applications/$app_id.desktop" "$root$prefix/share/metainfo/$app_id.metainfo.xml" \
    "$root$prefix/share/man/man6/pebbleskip.6"; do
  [ -f "$f" ] || fail "not installed: ${f#$root}"
done
# Each icon is a PNG of its own size (bytes 16-23 of a PNG are its width and height).
for size in 32 64 128 256; do
  icon="$root$prefix/share/icons/hicolor/${size}x${size}/apps/pebbleskip.png"
  got=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | tr -s ' ' | sed 's/^ //')
  expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
  [ "$got" = "$expected" ] || fail "icon ${size}x${size}: size bytes '$got', expected '$expected'"
done
desktop-file-validate "$root$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate --no-net"; }
# Nothing a build-tree run leaves behind is installed with the data.
leftovers=$(find "$data" -name 'save*' -o -name 'options.txt*' -o -name 'screenshot*')
[ -z "$leftovers" ] || fail "installed with the data: $leftovers"

# The command line of the installed binary.
"$game" --help > "$work/help.txt" 2>&1 && grep -q '^Usage: pebbleskip \[OPTION\]' "$work/help.txt" || fail "--help"
"$game" --version | grep -q '^pebbleskip [0-9]' || fail "--version"
"$game" --scale 0 > "$work/out.txt" 2> "$work/err.txt"
status=$?
[ "$status" -eq 2 ] || fail "a bad option exits with $status, not 2"
[ -s "$work/out.txt" ] && fail "a bad option wrote to standard output"
head -n 1 "$work/err.txt" | grep -q "^pebbleskip: --scale wants a whole number" || fail "a bad option's message: $(head -n 1 "$work/err.txt")"

# Wins the first level from the title menu (first_level_win.sh).
. "$(dirname "$0")/first_level_win.sh"
first_level_win "$work/win.txt" 3000 5000 title
mkdir "$work/cwd" "$work/home"
(cd "$work/cwd" && env -u XDG_DATA_HOME -u PEBBLESKIP_DATA_DIR HOME="$work/home" SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/win.txt" \
  ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "$game" > "$work/game.log" 2> "$work/game.err")
status=$?
[ "$status" -eq 0 ] || { cat "$work/game.err"; fail "the installed game exited with $status"; }
grep -qF -- "-> \"$data/levels.dat\"" "$work/game.log" || fail "the installed data was not read from $data"
saves="$work/home/.local/share/pebbleskip"
[ "$(stat -c %a "$saves" 2>/dev/null)" = 700 ] || fail "the save folder is missing or not mode 0700"
# Only the best score shows the win: a level seen on the map is kept with best 0.
# The six moves end NorthEast (1), SouthEast (2), SouthEast, the moves undo could still take back.
if record=$(python3 "$(dirname "$0")/save_record.py" "$saves/save1.dat" triangular.lev); then
  [ "$record" = "best 6 moves 1 2 2" ] || fail "the first level saved as '$record', not 'best 6 moves 1 2 2'"
else
  fail "no saved win in $saves/save1.dat"
fi
[ -z "$(ls -A "$work/cwd")" ] || fail "written in the working directory: $(ls -A "$work/cwd")"
[ -s "$work/game.err" ] && { cat "$work/game.err"; fail "the game wrote to standard error"; }

if [ "$failed" -eq 0 ]; then
  echo "install: installed under ${prefix}, played, won and saved in the temporary HOME"
  echo "1 passed, 0 failed"
  exit 0
fi
echo "0 passed, 1 failed"
exit 1
