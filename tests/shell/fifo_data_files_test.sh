#!/bin/sh
# A FIFO with no writer in the place of each file the game reads: every data file, the options
# and each save. The game never waits on one. The files it can play without (the sounds, the
# icon, the options, the saves) are FIFOs all at once in one run: it reaches its title menu and
# quits at its script's end (status 0). Each file it cannot play without is a FIFO in a run of
# its own: it ends with a line naming the file before "Fatal error" (status 1). 20 s at most a
# run. Usage: fifo_data_files_test.sh GAME_DIR
set -u
game_dir=$(cd "${1:?usage: fifo_data_files_test.sh GAME_DIR}" && pwd) || exit 1
work=$(mktemp -d /tmp/pebbleskip_fifos_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
printf 'wait 200\n' > "$work/quit.txt"
# A copy of the data folder made of links, so files can be swapped for FIFOs.
data_files=$(cd "$game_dir" && find levels.dat graphics sounds -type f | sort)
for f in $data_files; do
  mkdir -p "$work/data/$(dirname "$f")"
  ln -s "$game_dir/$f" "$work/data/$f"
done
mkdir "$work/saves"

# check EXPECTED PATH...: one run of the game with a FIFO at each path, then the checks; the
# links are put back after.
check() {
  expected=$1
  shift
  for path in "$@"; do
    rm -f "$path"
    mkfifo "$path"
  done
  env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PEBBLESKIP_INPUT_SCRIPT="$work/quit.txt" \
    ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 timeout -k 5 20 "$game_dir/pebbleskip" \
    --data-dir "$work/data" --save-dir "$work/saves" > "$work/out.txt" 2> "$work/err.txt"
  status=$?
  ok=1
  for path in "$@"; do
    rm -f "$path"
    case $path in "$work/data/"*) ln -s "$game_dir/${path#"$work/data/"}" "$path" ;; esac
    # The file was asked for (the game logs every open), so the run tested what it claims.
    grep -qF -- "-> \"$path\"" "$work/out.txt" || { ok=0; echo "fifo_data_files: $path was never opened"; }
  done
  [ "$status" -eq "$expected" ] || ok=0
  if [ "$expected" -eq 0 ]; then
    # The title menu has looked at every slot.
    grep -qF "save4.dat" "$work/out.txt" || ok=0
  else
    [ "$(tail -n 1 "$work/err.txt")" = "Fatal error" ] &&
      tail -n 2 "$work/err.txt" | head -n 1 | grep -qF "pebbleskip: $1: " || ok=0
  fi
  if [ "$ok" -eq 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fifo_data_files: FIFOs at $*: status $status, expected $expected; standard error:"
    cat "$work/err.txt"
  fi
}

optional=
for f in $data_files; do
  case $f in
    levels.dat | graphics/*.dat) check 1 "$work/data/$f" ;;
    *) optional="$optional $work/data/$f" ;;
  esac
done
# shellcheck disable=SC2086 # one word a path: the temporary folder has no spaces
check 0 $optional "$work/saves/options.txt" "$work/saves/save1.dat" "$work/saves/save2.dat" \
  "$work/saves/save3.dat" "$work/saves/save4.dat"
echo "fifo_data_files: FIFOs at $(echo "$data_files" | wc -l) data paths and 5 save-folder paths in $((passed + failed)) runs"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
