#!/bin/sh
# Two copies of the real game on one save slot lose nothing. Both continue game 1 (the first
# level won); copy A turns the sound off in the options and wins Hive, copy B, started 2 s
# later, turns the music off and wins There and Back; both quit. save1.dat must then hold both
# wins (and the first level's), and options.txt both changes, with the level last entered (B's)
# for the slot. Each copy read the save and the options before the other changed them, so a
# copy that wrote what it read would lose the other's win and choice.
# Usage: two_copies_test.sh GAME_DIR LEVTOOL
set -u
game_dir=${1:?usage: two_copies_test.sh GAME_DIR LEVTOOL}
levtool=${2:?usage: two_copies_test.sh GAME_DIR LEVTOOL}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/pebbleskip_two_copies_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "two_copies: $*"; failed=1; }

# The save of a player who has won the first level (6, its par) and nothing else: the version
# byte '2', 11 header words, then the level's record (name, no moves kept, best 6, 19 scores,
# revealed).
python3 - "$work/save1.dat" <<'PYTHON'
import struct
import sys
name = b"Levels\\0_green\\triangular.lev"
record = struct.pack("<H", len(name)) + name + struct.pack("<iI19ii", 0, 6, *([0] * 20))
with open(sys.argv[1], "wb") as f:
    f.write(b"2" + struct.pack("<11i", *([0] * 11)) + record)
PYTHON

# The optimal moves of a level as keys: 0 up (w), then clockwise e, d, s, a, q.
keys_of() {
  "$levtool" unpack "$game_dir/levels.dat" "$work/levels" > /dev/null 2>&1 || [ -d "$work/levels" ] || return 1
  "$levtool" solve "$work/levels/0_green/$1.lev" | sed -n 's/^optimal=[0-9]* moves=\([0-5]*\)$/\1/p' |
    tr 012345 wedsaq | sed 's/./& /g'
}
hive=$(keys_of hive) && [ -n "$hive" ] || { echo "two_copies: no solution of hive"; exit 1; }
there=$(keys_of "there and back") && [ -n "$there" ] || { echo "two_copies: no solution of There and Back"; exit 1; }

# script FILE START DOWNS MAP_KEYS MOVES: waits START ms at the title, opens Options (three down
# from "Continue game 1", past "Start New Game" and "Level Editor"), toggles the entry DOWNS below the first (5 sound, 6 music), goes back
# and continues game 1; on the map the cursor starts on the first level: MAP_KEYS move it to
# the level, Return enters, Left closes its help pages, then the moves, then time for the
# level-complete screen and the save.
script() {
  {
    echo "wait $2"
    printf 'key down\nwait 300\nkey down\nwait 300\nkey down\nwait 300\nkey return\nwait 700\n'
    for _ in $(seq "$3"); do printf 'key down\nwait 300\n'; done
    printf 'key return\nwait 700\nkey escape\nwait 700\nkey up\nwait 300\nkey up\nwait 300\nkey up\nwait 300\nkey return\nwait 2500\n'
    for key in $4; do printf 'key %s\nwait 500\n' "$key"; done
    printf 'key return\nwait 2500\n'
    # Left closes the help pages the level opens with, one a press, and does nothing after.
    for _ in 1 2 3; do printf 'key left\nwait 600\n'; done
    for key in $5; do printf 'key %s\nwait 1200\n' "$key"; done
    echo "wait 3000"
  } > "$1"
}
script "$work/a.txt" 3000 5 "w w" "$hive"
script "$work/b.txt" 1500 6 "w q" "$there"

copy() {  # copy NAME: one copy of the game on the shared save folder
  env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/$1.txt" \
    ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 timeout -k 5 120 "$game_dir/pebbleskip" \
    --data-dir "$game_dir" --save-dir "$work" > "$work/$1.log" 2> "$work/$1.err"
  echo $? > "$work/$1.status"
}
copy a &
sleep 2
copy b &
wait

for c in a b; do
  [ "$(cat "$work/$c.status")" = 0 ] || fail "copy $c: exit status $(cat "$work/$c.status"): $(cat "$work/$c.err")"
done
for level in triangular.lev hive.lev "there and back.lev"; do
  record=$(python3 "$here/save_record.py" "$work/save1.dat" "$level" 2>&1)
  case $record in
    "best 0"* | "") fail "save1.dat: $level not won: '$record'" ;;
    best*) echo "two_copies: save1.dat: $level: $record" ;;
    *) fail "save1.dat: $level: $record" ;;
  esac
done
for line in "sound 0" "music 0" "map1 3,20" "fullscreen 0"; do
  grep -qx "$line" "$work/options.txt" || fail "options.txt has no line '$line'"
done
echo "two_copies: options.txt: $(tr '\n' ' ' < "$work/options.txt")"
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
[ "$failed" -eq 0 ]
