#!/bin/sh
# The real game under a virtual X server, switched to full screen and back twice with Alt+Return:
# afterwards a second X client must still receive its own clicks, as it did before (a full-screen
# mode grabs the pointer and must let go of it). Usage: pointer_grab_test.sh GAME_DIR PROBE
set -u
game_dir=${1:?usage: pointer_grab_test.sh GAME_DIR PROBE}
probe=${2:?usage: pointer_grab_test.sh GAME_DIR PROBE}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "pointer_grab: xvfb-run is missing (scripts/install-deps installs it)"
  exit 1
fi
work=$(mktemp -d /tmp/pebbleskip_pointer_grab_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
ln -s "$game_dir/levels.dat" "$work/levels.dat"
ln -s "$game_dir/graphics" "$work/graphics"

# Runs inside xvfb-run: starts the game, waits for its title menu, clicks, switches, clicks.
cat > "$work/inside.sh" <<'INSIDE'
#!/bin/sh
cd "$1" || exit 2
probe=$3
# The data in the working folder: the options file the switch writes goes beside it.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  stdbuf -oL "$2" > game.log 2>&1 &
game=$!
waited=0
until grep -q 'save4.dat' game.log 2>/dev/null; do
  if ! kill -0 "$game" 2>/dev/null; then
    echo "pointer_grab: the game ended before its title menu was up"; cat game.log; exit 1
  fi
  [ "$waited" -ge 600 ] && { echo "pointer_grab: no title menu after 60 s"; kill "$game"; exit 1; }
  sleep 0.1; waited=$((waited + 1))
done
sleep 0.5
failed=0
"$probe" click || { echo "pointer_grab: no click reached the second client even before any switch"; failed=1; }
for round in 1 2; do
  "$probe" altreturn 320 240; sleep 1.5
  "$probe" altreturn 320 240; sleep 1.5
  "$probe" click || { echo "pointer_grab: after full-screen round trip $round the pointer stays grabbed"; failed=1; }
done
grep -qs '^fullscreen 0' options.txt ||
  { echo "pointer_grab: the switches were not seen (no options file says fullscreen 0)"; failed=1; }
kill "$game"
wait "$game"
[ "$failed" -eq 0 ] && touch passed
exit 0
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/inside.sh" "$work" "$game_dir/pebbleskip" "$probe"
if [ -e "$work/passed" ]; then
  echo "1 passed, 0 failed"
  exit 0
fi
echo "0 passed, 1 failed"
exit 1
