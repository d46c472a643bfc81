#!/bin/sh
# The game against the other SDL 1.2: Debian's own 1.2.15 (libsdl1.2debian), which apt may pick
# for the package's dependency, while the build links the compatibility layer over SDL 2. Its
# files are fetched with apt-get download and unpacked into the build tree once, then loaded
# with LD_LIBRARY_PATH for the start-up contract, the display loss and a won first level.
# Skipped (status 77) with a message where they cannot be fetched or loaded.
# Usage: sdl_implementations_test.sh GAME_DIR BUILD_DIR
set -u
game_dir=${1:?usage: sdl_implementations_test.sh GAME_DIR BUILD_DIR}
build_dir=${2:?usage: sdl_implementations_test.sh GAME_DIR BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
lib="$build_dir/sdl-1.2.15"
skip() { echo "sdl_implementations: skipped: $*"; exit 77; }

if [ ! -e "$lib/libSDL-1.2.so.0" ]; then
  fetch=$(mktemp -d /tmp/pebbleskip_sdl_XXXXXX) || exit 1
  # libcaca0 is a library of 1.2.15's that the compatibility layer does not need.
  (cd "$fetch" && apt-get download libsdl1.2debian libcaca0) > "$fetch/log" 2>&1 ||
    { cat "$fetch/log"; rm -rf "$fetch"; skip "apt-get download libsdl1.2debian libcaca0 failed"; }
  for deb in "$fetch"/*.deb; do dpkg-deb -x "$deb" "$fetch/root" || { rm -rf "$fetch"; skip "cannot unpack $deb"; }; done
  mkdir -p "$lib"
  find "$fetch/root" -name 'lib*.so.*' -exec cp -P {} "$lib/" \;
  rm -rf "$fetch"
fi
missing=$(LD_LIBRARY_PATH="$lib" ldd "$lib/libSDL-1.2.so.0" | grep 'not found')
[ -z "$missing" ] || skip "SDL 1.2.15 needs libraries this machine lacks: $missing"
LD_LIBRARY_PATH="$lib" ldd "$game_dir/pebbleskip" | grep -q "libSDL-1.2.so.0 => $lib/" ||
  skip "the game does not load SDL from $lib"
echo "sdl_implementations: the game runs on $(readlink "$lib/libSDL-1.2.so.0") from $lib"

work=$(mktemp -d /tmp/pebbleskip_sdl_play_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
# The three checks at once: the first level's script and the display-loss cases mostly wait.
# The start-up contract runs only its cases that depend on SDL there.
sh "$here/start_up_contract_test.sh" "$game_dir" "$lib" > "$work/start_up.out" 2>&1 &
start_up=$!
sh "$here/display_loss_test.sh" "$game_dir" "$lib" > "$work/display_loss.out" 2>&1 &
display_loss=$!

# The first level won with 1.2.15, and the win saved.
. "$here/first_level_win.sh"
first_level_win "$work/win.txt" 3000 5000 title
LD_LIBRARY_PATH="$lib" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/win.txt" \
  ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 timeout -k 5 120 "$game_dir/pebbleskip" \
  --data-dir "$game_dir" --save-dir "$work" > "$work/game.log" 2> "$work/game.err"
status=$?
failed=0
wait "$start_up" || failed=1
cat "$work/start_up.out"
wait "$display_loss" || failed=1
cat "$work/display_loss.out"
record=$(python3 "$here/save_record.py" "$work/save1.dat" triangular.lev 2>&1)
if [ "$status" -eq 0 ] && [ "$record" = "best 6 moves 1 2 2" ]; then
  echo "sdl_implementations: level 1 won on SDL 1.2.15 and saved ($record)"
else
  echo "sdl_implementations: level 1 on SDL 1.2.15: status $status, saved '$record'"
  cat "$work/game.err"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
[ "$failed" -eq 0 ]
