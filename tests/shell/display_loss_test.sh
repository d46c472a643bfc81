#!/bin/sh
# The real game under a virtual X server that is killed: the game must end within 2 seconds
# instead of spinning on the dead connection. Usage: display_loss_test.sh GAME_DIR
set -u
game_dir=${1:?usage: display_loss_test.sh GAME_DIR}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "display_loss: xvfb-run is missing (scripts/install-deps installs it)"
  exit 1
fi
work=$(mktemp -d /tmp/pebbleskip_display_loss_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
ln -s "$game_dir/levels.dat" "$work/levels.dat"
ln -s "$game_dir/graphics" "$work/graphics"

# Runs inside xvfb-run: starts the game, waits until its title menu is up, kills the server.
cat > "$work/inside.sh" <<'INSIDE'
#!/bin/sh
cd "$1" || exit 2
# Line-buffered, so the log shows how far start-up got.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
  stdbuf -oL "$2" > game.log 2>&1 &
game=$!
# Start-up on a loaded machine can be slow: the title menu has scanned the last slot when ready.
waited=0
until grep -q 'save4.dat' game.log 2>/dev/null; do
  if ! kill -0 "$game" 2>/dev/null; then
    echo "display_loss: the game ended before its title menu was up"; cat game.log; exit 1
  fi
  [ "$waited" -ge 600 ] && { echo "display_loss: no title menu after 60 s"; kill -9 "$game"; exit 1; }
  sleep 0.1; waited=$((waited + 1))
done
sleep 0.5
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
status=$?
echo "display_loss: the game ended $((steps * 100)) ms after the X server (status $status)"
touch ended_in_time
exit 0
INSIDE
chmod +x "$work/inside.sh"
# xvfb-run's own status is no guide once its server has been killed: the marker file is.
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$work" "$game_dir/pebbleskip"
if [ -e "$work/ended_in_time" ]; then
  echo "1 passed, 0 failed"
  exit 0
fi
echo "0 passed, 1 failed"
exit 1
