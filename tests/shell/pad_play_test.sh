#!/bin/sh
# A new player with only a pad: the real game under the dummy video driver, driven by a script
# of pad events (buttons, the d-pad's hat and the left stick's axes), starts a new game, closes
# the help pages, opens and cancels the pause menu, takes a step back with B and wins the first
# level in its six optimal moves. The save must hold that win: best score 6 (the step taken back
# costs nothing) and, as the game keeps the moves undo could still take back, the last three.
# Usage: pad_play_test.sh GAME_DIR
set -u
game_dir=${1:?usage: pad_play_test.sh GAME_DIR}
work=$(mktemp -d /tmp/pebbleskip_pad_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT

# Buttons: 0 South (A), 1 East (B), 7 Start. The stick's y axis is set first inside the dead
# zone and its x axis then tips it over, so each step starts in one direction; it is let go
# through a point of the same direction. The waits are generous for a loaded machine.
cat > "$work/pad.txt" <<'SCRIPT'
wait 3000
# A on the title menu: Start New Game; then A closes each help page (once they are gone, A is a
# jump the level refuses, having no pickup).
button 0
wait 3000
button 0
wait 1000
button 0
wait 1000
button 0
wait 1000
button 0
wait 1500
# Start opens the pause menu, B cancels it.
button 7
wait 1000
button 1
wait 1000
# Down-right with the d-pad's diagonal, then B takes it back.
hat downright
wait 100
hat centre
wait 2000
button 1
wait 2000
# The level's optimal moves: down-right (d-pad), down-left, down-right, up-right, down-right
# (stick), down-right (d-pad).
hat downright
wait 100
hat centre
wait 2000
axis 1 12000
axis 0 -30000
wait 100
axis 1 3000
axis 0 0
wait 2000
axis 1 12000
axis 0 30000
wait 100
axis 1 3000
axis 0 0
wait 2000
axis 1 -12000
axis 0 30000
wait 100
axis 1 -3000
axis 0 0
wait 2000
axis 1 12000
axis 0 30000
wait 100
axis 1 3000
axis 0 0
wait 2000
hat downright
wait 100
hat centre
wait 5000
SCRIPT
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/pad.txt" \
  ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "$game_dir/pebbleskip" --data-dir "$game_dir" \
  --save-dir "$work" > "$work/game.log" 2> "$work/game.err")
status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/game.err"
  echo "pad_play: the game exited with $status"
  exit 1
fi
# The save's record of the first level (the reader is shared with the install test).
# NorthEast is move 1, SouthEast move 2.
record=$(python3 "$(dirname "$0")/save_record.py" "$work/save1.dat" triangular.lev) || exit 1
if [ "$record" != "best 6 moves 1 2 2" ]; then
  echo "pad_play: first level saved as '$record', not 'best 6 moves 1 2 2'"
  exit 1
fi
echo "pad_play: the first level won with the pad alone, best 6 in its six moves"
