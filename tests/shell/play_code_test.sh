#!/bin/sh
# Opening a level directly: the real game under the dummy video driver, started with --play and
# the first level's share code (and, beside it, with the level file itself), closes the help
# pages and wins in the six optimal moves; the player's best-score file of shared levels must
# then hold 6 for that code. A damaged code and a missing file are refused at once, one line each.
# Usage: play_code_test.sh GAME_DIR LEVTOOL
set -u
game_dir=${1:?usage: play_code_test.sh GAME_DIR LEVTOOL}
levtool=${2:?usage: play_code_test.sh GAME_DIR LEVTOOL}
work=$(mktemp -d /tmp/pebbleskip_play_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "play_code: $*"; failed=1; }

"$levtool" unpack "$game_dir/levels.dat" "$work/levels" > /dev/null || { echo "play_code: unpack failed"; exit 1; }
level="$work/levels/0_green/triangular.lev"
code=$("$levtool" encode "$level") || { echo "play_code: encode failed"; exit 1; }

. "$(dirname "$0")/first_level_win.sh"
first_level_win "$work/win.txt" 3000 5000

play() {  # play NAME ARGUMENT: a fresh save folder each
  mkdir -p "$work/$1"
  env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/win.txt" \
    "$game_dir/pebbleskip" --data-dir "$game_dir" --save-dir "$work/$1" --play "$2" \
    > "$work/$1.log" 2> "$work/$1.err"
  echo $? > "$work/$1.status"
}
# Both at once: the script's time is mostly waiting.
play by_code "$code" &
play by_file "$level" &
wait
for run in by_code by_file; do
  [ "$(cat "$work/$run.status")" = 0 ] || fail "$run: exit status $(cat "$work/$run.status"): $(cat "$work/$run.err")"
  got=$(cat "$work/$run/level-scores.txt" 2>/dev/null)
  [ "$got" = "6 $code" ] || fail "$run: best scores '$got', expected '6 $code'"
done

damaged=$(echo "$code" | cut -c1-8)
"$game_dir/pebbleskip" --data-dir "$game_dir" --save-dir "$work/bad" --play "$damaged" > "$work/bad.out" 2> "$work/bad.err"
status=$?
[ "$status" -eq 2 ] || fail "a damaged code exits with $status, not 2"
[ "$(cat "$work/bad.err")" = "pebbleskip: This code is damaged" ] || fail "a damaged code's message: $(cat "$work/bad.err")"
"$game_dir/pebbleskip" --data-dir "$game_dir" --play "$work/none.lev" > /dev/null 2> "$work/none.err"
status=$?
[ "$status" -eq 2 ] || fail "a missing file exits with $status, not 2"
grep -q "none.lev: no such level file$" "$work/none.err" || fail "a missing file's message: $(cat "$work/none.err")"
exit $failed
