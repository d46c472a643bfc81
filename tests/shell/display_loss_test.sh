#!/bin/sh
# The real game, sound on, under a virtual X server that is killed, at the title menu and in a
# level (each its own server, both at once: the cases mostly wait): each time it must end within
# 2 seconds (not spin on the dead connection) with status 1 and a line saying the display was
# lost (no crash, no core), its window centred. Every build runs it (and sdl_implementations
# with SDL 1.2.15), so a make test kills the server several times in each place.
# Usage: display_loss_test.sh GAME_DIR [SDL_LIBRARY_DIR]: the second argument runs the game
# with another SDL 1.2 found there first (LD_LIBRARY_PATH).
set -u
game_dir=${1:?usage: display_loss_test.sh GAME_DIR [SDL_LIBRARY_DIR]}
library_dir=${2:-}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "display_loss: xvfb-run is missing (scripts/install-deps installs it)"
  exit 1
fi
work=$(mktemp -d /tmp/pebbleskip_display_loss_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
# At the title the script waits; in a level it has started a new game, closed the level's help
# pages and made a move first. The last wait outlasts the server.
printf 'wait 60000\n' > "$work/title.txt"
printf 'wait 1000\nkey return\nwait 1500\nkey left\nwait 300\nkey left\nwait 300\nkey left\nwait 300\nkey left\nwait 300\nkey left\nwait 500\nkey d\nwait 60000\n' > "$work/level.txt"

# Runs inside xvfb-run: starts the game, waits until it is where the case wants it, kills the
# server, and writes the game's status and standard error for the checks below.
cat > "$work/inside.sh" <<'INSIDE'
#!/bin/sh
run=$1 game=$2 script=$3 ready=$4 count=$5 settle=$6 library_dir=$7
cd "$run" || exit 2
# Line-buffered, so the log shows how far start-up got.
env ${library_dir:+LD_LIBRARY_PATH="$library_dir"} SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  PEBBLESKIP_INPUT_SCRIPT="$script" ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
  stdbuf -oL "$game" --data-dir "$(dirname "$game")" --save-dir "$run" > game.log 2> game.err &
game=$!
# Start-up on a loaded machine can be slow: wait for the case's mark in the log (count times),
# then for the case to settle.
waited=0
until seen=$(grep -c "$ready" game.log 2>/dev/null); [ "${seen:-0}" -ge "$count" ]; do
  if ! kill -0 "$game" 2>/dev/null; then
    # SDL 1.2.15 now and then fails to connect to a server xvfb-run has just started: try again.
    grep -q "Couldn't open X11 display" game.err && { touch no_connection; exit 1; }
    echo "display_loss: the game ended before the case began"; cat game.err; exit 1
  fi
  [ "$waited" -ge 600 ] && { echo "display_loss: not ready after 60 s"; kill -9 "$game"; exit 1; }
  sleep 0.1; waited=$((waited + 1))
done
sleep "$settle"
# Where the window opened: "WxH+X+Y" of the game's window on the 1024x768 screen.
xwininfo -root -tree 2>/dev/null | grep '"Pebbleskip"' | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -n 1 > placed
display=${DISPLAY#:}; display=${display%%.*}
server=$(tr -d ' ' < "/tmp/.X$display-lock")
kill "$server"
# 2 seconds, in steps of 0.1 s.
steps=0
while kill -0 "$game" 2>/dev/null && [ "$steps" -lt 20 ]; do sleep 0.1; steps=$((steps + 1)); done
if kill -0 "$game" 2>/dev/null; then
  echo "display_loss: the game still runs 2 s after its X server was killed"
  kill -9 "$game"
  exit 1
fi
wait "$game"
echo "$? $((steps * 100))" > ended
exit 0
INSIDE
chmod +x "$work/inside.sh"

# case NAME: one case in its own folder, retried when SDL never connected to its server; the
# files it leaves ("ended", "placed", "no_connection", game.err) are checked below.
case_in() {
  run="$work/$1"
  mkdir "$run"
  if [ "$1" = title ]; then ready="save4.dat 1 0.5"; else ready="save1.dat 2 3"; fi
  # xvfb-run's own status is no guide once its server has been killed: the file "ended" is.
  for try in 1 2 3 4 5; do
    rm -f "$run/no_connection" "$run/game.log"
    # shellcheck disable=SC2086 # ready is three words
    xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$run" "$game_dir/pebbleskip" "$work/$1.txt" \
      $ready "$library_dir" >> "$run/inside.log" 2>&1
    if [ -e "$run/no_connection" ]; then
      echo "display_loss: SDL could not connect to the new server (try $try)" >> "$run/inside.log"
    elif [ ! -e "$run/game.log" ]; then
      # Two xvfb-run -a started at once can pick the same free display: the later one fails.
      echo "display_loss: no server started (try $try)" >> "$run/inside.log"
    else
      break
    fi
  done
}

# The title menu has looked at every slot once save4.dat is logged; Return has started the new
# game once save1.dat is read a second time, and 3 s later the level is on screen, its help
# pages closed and a move made.
case_in title &
case_in level &
wait

failed=0
passed=0
skipped=0
for case in title level; do
  run="$work/$case"
  cat "$run/inside.log"
  # Never connected: the case tells nothing of a lost display (seen only with SDL 1.2.15).
  if [ -e "$run/no_connection" ]; then
    skipped=$((skipped + 1))
    continue
  fi
  if [ ! -e "$run/ended" ]; then
    failed=$((failed + 1))
    continue
  fi
  read -r status ms < "$run/ended"
  # The window is centred on the screen.
  placed=$(cat "$run/placed")
  w=${placed%%x*} rest=${placed#*x}
  h=${rest%%+*} rest=${rest#*+}
  x=${rest%%+*} y=${rest#*+}
  if [ -z "$placed" ] || [ "$x" -ne $(((1024 - w) / 2)) ] || [ "$y" -ne $(((768 - h) / 2)) ]; then
    failed=$((failed + 1))
    echo "display_loss: the window was not centred on the 1024x768 screen: '$placed'"
  fi
  if [ "$status" -eq 1 ] && grep -q "^pebbleskip: the display was lost" "$run/game.err"; then
    passed=$((passed + 1))
    echo "display_loss: in the $case (window $placed), the game ended $ms ms after the X server, status 1"
  else
    failed=$((failed + 1))
    echo "display_loss: in the $case, the game ended $ms ms after the X server with status $status; standard error:"
    cat "$run/game.err"
  fi
done
[ "$skipped" -gt 0 ] && echo "display_loss: $skipped cases never connected to their server"
echo "$passed passed, $failed failed"
# No case may fail; one that never connected (SDL 1.2.15 only, now and then) is told above.
[ "$failed" -eq 0 ] && [ "$passed" -ge 1 ]
