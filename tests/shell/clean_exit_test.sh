#!/bin/sh
# Quitting at awkward moments and losing the sound device, in the real game under the dummy
# video driver: a quit in the middle of the fade into a new game, at and around the save of a
# won level, and while the lost-position survey of the largest level runs on its thread must
# each end with status 0 and nothing on standard error (the sanitizer build runs this too, so a
# thread or mixer left running into SDL's shut-down is reported there); a save, when there is
# one, is whole. With the sound device lost a second into play (its output file refused past a
# size limit), the game plays on, wins the first level and keeps the win.
# Usage: clean_exit_test.sh GAME_DIR LEVTOOL
set -u
game_dir=${1:?usage: clean_exit_test.sh GAME_DIR LEVTOOL}
levtool=${2:?usage: clean_exit_test.sh GAME_DIR LEVTOOL}
here=$(dirname "$0")
work=$(mktemp -d /tmp/pebbleskip_clean_exit_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "clean_exit: $*"; failed=1; }

"$levtool" unpack "$game_dir/levels.dat" "$work/levels" > /dev/null || { echo "clean_exit: unpack failed"; exit 1; }
largest=$(find "$work/levels" -name leftovers.lev | head -n 1)
[ -n "$largest" ] || { echo "clean_exit: no leftovers.lev among the shipped levels"; exit 1; }
. "$here/first_level_win.sh"

# run NAME SCRIPT [ARGUMENT...]: the game in its own save folder with the key script (the script
# ends with the window closed); status, output and standard error are left in the folder.
# The environment's AUDIO settings pick the sound driver (dummy unless a case says otherwise).
run() {
  name=$1 script=$2
  shift 2
  mkdir -p "$work/$name"
  env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER="${AUDIO:-dummy}" SDL_DISKAUDIOFILE="$work/$name/audio.raw" \
    SDL_PATH_DISKAUDIO="$work/$name/audio.raw" PEBBLESKIP_INPUT_SCRIPT="$script" \
    "$game_dir/pebbleskip" --data-dir "$game_dir" --save-dir "$work/$name" "$@" \
    > "$work/$name/out.log" 2> "$work/$name/err.log"
  echo $? > "$work/$name/status"
}

# A case ended cleanly: status 0, nothing on standard error, no part-written save left.
clean() {
  status=$(cat "$work/$1/status")
  [ "$status" = 0 ] || fail "$1: exit status $status: $(head -c 2000 "$work/$1/err.log")"
  # SDL's disk driver announces itself on standard error; anything else there is the game's.
  said=$(grep -v -e '^CRITICAL: You are using the SDL disk' -e '^CRITICAL:  Writing to file' "$work/$1/err.log")
  [ -n "$said" ] && [ "$status" = 0 ] && fail "$1: standard error: $(echo "$said" | head -c 2000)"
  for leftover in "$work/$1"/*.new; do
    [ -e "$leftover" ] && fail "$1: a part-written $(basename "$leftover") was left"
  done
}

# The fade into a new game lasts half a second from Return on the title: closed 100 and 300 ms in.
for ms in 100 300; do
  printf 'wait 2500\nkey return\nwait %s\n' "$ms" > "$work/fade_$ms.txt"
done
# The first level won, the window closed as the last hop lands and the level-complete screen
# saves, and a little after; 4000 ms later the win must be kept.
for ms in 0 250 500 4000; do
  first_level_win "$work/save_$ms.txt" 2500 "$ms" title
done
# The largest level's survey starts as the level is loaded and runs through its help pages for
# about half a second of CPU (0.6 s in, at the earliest, it is done): the window closed 0, 200
# and 400 ms into play, with the assists on.
for ms in 0 200 400; do
  echo "wait $ms" > "$work/survey_$ms.txt"
  mkdir -p "$work/survey_$ms"
  printf 'assists 1\n' > "$work/survey_$ms/options.txt"
done

# The cases mostly wait, so they run at once in two groups.
for ms in 100 300; do run "fade_$ms" "$work/fade_$ms.txt" & done
for ms in 0 200 400; do run "survey_$ms" "$work/survey_$ms.txt" --play "$largest" & done
wait
for ms in 0 250 500 4000; do run "save_$ms" "$work/save_$ms.txt" & done
# Sound on, written to a file by SDL's disk driver; past 256 KB (about 1.5 s of sound) every
# write is refused, which SDL takes for a lost device. The game ignores the file-size signal.
first_level_win "$work/audio_lost.txt" 2500 4000 title
(ulimit -f 512 && AUDIO=disk run audio_lost "$work/audio_lost.txt") &
wait

for ms in 100 300; do clean "fade_$ms"; done
for ms in 0 200 400; do clean "survey_$ms"; done
for ms in 0 250 500 4000; do
  clean "save_$ms"
  save="$work/save_$ms/save1.dat"
  # Closed before the win, there may be no save or one without the win; never a damaged one.
  if [ -e "$save" ]; then
    record=$(python3 "$here/save_record.py" "$save" triangular.lev 2>&1)
    case "$record" in
      "best 6 moves"* | "best 0 moves"* | *"no record of"*) ;;
      *) fail "save_$ms: the save is not whole: $record" ;;
    esac
  fi
done
record=$(python3 "$here/save_record.py" "$work/save_4000/save1.dat" triangular.lev 2>&1)
[ "$record" = "best 6 moves 1 2 2" ] || fail "save_4000: the win was not kept: $record"

clean audio_lost
bytes=$(wc -c < "$work/audio_lost/audio.raw" 2>/dev/null || echo 0)
# Twenty seconds of play would be over 3 MB of sound: the device was lost at the limit.
if [ "$bytes" -eq 0 ] || [ "$bytes" -gt 262144 ]; then
  fail "audio_lost: the sound file holds $bytes bytes, not the first up to 256 KB"
fi
record=$(python3 "$here/save_record.py" "$work/audio_lost/save1.dat" triangular.lev 2>&1)
[ "$record" = "best 6 moves 1 2 2" ] || fail "audio_lost: the win after the lost sound device was not kept: $record"

[ "$failed" -eq 0 ] && echo "clean_exit: 2 fades, 4 saves, 3 surveys quit cleanly; the game played on after its sound device was lost at $bytes bytes"
exit "$failed"
