#!/bin/sh
# The level editor in the real game under the dummy video driver, driven by a key script: from
# the title menu's "Level Editor" it builds floor, green, green, floor in a line from Pim's start
# (with an erased floor and an undone, redone and undone again green on the way), names the
# level, waits for the proof to say winnable and saves. The saved file must be the level tool's
# compilation of that drawing with the proven best score as its par, its share code beside it.
# Usage: editor_test.sh GAME_DIR LEVTOOL
set -u
game_dir=${1:?usage: editor_test.sh GAME_DIR LEVTOOL}
levtool=${2:?usage: editor_test.sh GAME_DIR LEVTOOL}
work=$(mktemp -d /tmp/pebbleskip_editor_XXXXXX) || exit 1
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failed=0
fail() { echo "editor: $*"; failed=1; }

# Pim starts on a floor at (15, 11) with the cursor on it and the floor picked; d steps the
# cursor down-right (x + 1), q back up-left, w up; Tab picks the next palette entry (from the
# floor the green tile; nineteen more come back round to the floor).
{
  echo "wait 3000"
  printf 'key down\nwait 500\nkey return\nwait 1500\n'  # "Level Editor", below "Start New Game"
  for key in d d d space tab q space q space; do printf 'key %s\nwait 150\n' "$key"; done
  for key in w space z y z; do printf 'key %s\nwait 150\n' "$key"; done  # a green put, undone, redone, undone
  for _ in $(seq 19); do printf 'key tab\nwait 50\n'; done
  for key in space x; do printf 'key %s\nwait 150\n' "$key"; done  # a floor put there and erased
  for key in n l i n e return; do printf 'key %s\nwait 150\n' "$key"; done
  printf 'wait 3000\nkey f2\nwait 2000\n'
} > "$work/script.txt"

mkdir -p "$work/save"
env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/script.txt" \
  "$game_dir/pebbleskip" --data-dir "$game_dir" --save-dir "$work/save" > "$work/log" 2> "$work/err"
status=$?
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/err")"
grep -q "^level editor: winnable in 3 moves, best score 3" "$work/log" || fail "no winnable proof in the log"
grep -q "^level editor: Saved as levels/line.lev, par 3, code beside it$" "$work/log" || fail "not saved as levels/line.lev with par 3"

printf 'par 3\naux 0\nfield 15 11\nf@\n   g\n      g\n         f\n' > "$work/line.txt"
"$levtool" compile "$work/line.txt" "$work/expected.lev" > /dev/null || fail "the expected level does not compile"
cmp -s "$work/save/levels/line.lev" "$work/expected.lev" || {
  fail "the saved level differs from the drawing:"
  "$levtool" decompile "$work/save/levels/line.lev"
}
# The share code written beside it stands for the very same file.
"$levtool" decode "$(cat "$work/save/levels/line.code")" "$work/decoded.lev" > /dev/null || fail "the code beside the level does not decode"
cmp -s "$work/save/levels/line.lev" "$work/decoded.lev" || fail "the code beside the level is another level's"
[ ! -e "$work/save/levels/line.lev.new" ] || fail "the new file was left beside the level"
exit $failed
