#!/bin/sh
# How the real game starts and fails to start: with no display, an unknown video driver or no
# data it ends with status 1, one line on standard error saying what failed and "Fatal error"
# last; with the dummy driver and its data it plays and quits with status 0, saying nothing.
# Usage: start_up_contract_test.sh GAME_DIR [SDL_LIBRARY_DIR]: the second argument runs the game
# with another SDL 1.2 found there first (LD_LIBRARY_PATH).
set -u
game_dir=$(cd "${1:?usage: start_up_contract_test.sh GAME_DIR [SDL_LIBRARY_DIR]}" && pwd) || exit 1
library_dir=${2:-}
work=$(mktemp -d /tmp/pebbleskip_start_up_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
printf 'wait 300\n' > "$work/quit.txt"
mkdir "$work/empty" "$work/saves" "$work/alone"
cp "$game_dir/pebbleskip" "$work/alone/pebbleskip"

# run NAME EXPECTED_STATUS PATTERN BINARY [env options and assignments]: runs the game (20 s at most:
# a hang fails), then checks the status and, for a failure, that standard error ends with one
# line of the game's matching PATTERN, then "Fatal error" (SDL's own chatter may come before).
run() {
  name=$1 expected=$2 pattern=$3 binary=$4
  shift 4
  started=$(date +%s%N)
  env "$@" ${library_dir:+LD_LIBRARY_PATH="$library_dir"} ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
    SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/quit.txt" timeout -k 5 20 "$binary" \
    --save-dir "$work/saves" ${data_args:-} > "$work/out.txt" 2> "$work/err.txt"
  status=$?
  ms=$((($(date +%s%N) - started) / 1000000))
  ok=1
  [ "$status" -eq "$expected" ] || ok=0
  if [ "$expected" -eq 0 ]; then
    grep -q "^pebbleskip:" "$work/err.txt" && ok=0
  else
    [ "$(grep -c "^pebbleskip:" "$work/err.txt")" -eq 1 ] &&
      tail -n 2 "$work/err.txt" | head -n 1 | grep -q "^pebbleskip: .*$pattern" &&
      [ "$(tail -n 1 "$work/err.txt")" = "Fatal error" ] || ok=0
  fi
  if [ "$ok" -eq 1 ]; then
    passed=$((passed + 1))
    echo "start_up: $name: status $status after $ms ms: $(grep "^pebbleskip:" "$work/err.txt")"
  else
    failed=$((failed + 1))
    echo "start_up: $name: FAILED, status $status (expected $expected) after $ms ms; standard error:"
    cat "$work/err.txt"
  fi
}

data_args="--data-dir $game_dir"
# No display at all, or one that does not answer: the player is told what to set.
run "no DISPLAY" 1 "DISPLAY is not set.*SDL_VIDEODRIVER=dummy" "$game_dir/pebbleskip" \
  -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
run "DISPLAY names no server" 1 "DISPLAY=:9999 .*SDL_VIDEODRIVER=dummy" "$game_dir/pebbleskip" \
  -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999
# A driver asked for by name that SDL does not have.
run "an unknown video driver" 1 "video driver bogus" "$game_dir/pebbleskip" SDL_VIDEODRIVER=bogus
# No data where it is looked for: the game's own checks, the same whichever SDL runs it.
if [ -z "$library_dir" ]; then
  data_args="--data-dir $work/empty"
  run "an empty data folder" 1 "$work/empty/levels.dat: cannot open the levels (file not found)" \
    "$game_dir/pebbleskip" SDL_VIDEODRIVER=dummy
  data_args=
  run "a PEBBLESKIP_DATA_DIR without data" 1 "$work/empty/levels.dat: cannot open" "$game_dir/pebbleskip" \
    SDL_VIDEODRIVER=dummy PEBBLESKIP_DATA_DIR="$work/empty"
  cd "$work/empty" || exit 1
  run "the binary copied away from its data" 1 "levels.dat: cannot open the levels" "$work/alone/pebbleskip" \
    -u PEBBLESKIP_DATA_DIR SDL_VIDEODRIVER=dummy
  cd "$work" || exit 1
fi
# And with everything there, the game plays its script and quits cleanly.
data_args="--data-dir $game_dir"
run "the dummy driver with the data" 0 "" "$game_dir/pebbleskip" SDL_VIDEODRIVER=dummy

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
