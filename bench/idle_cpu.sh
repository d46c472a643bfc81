#!/bin/sh
# Measures what a still picture costs: the game's CPU share (pidstat, user + system, over 20 s)
# under Xvfb on the idle title, and on the world map at rest after the first level is won (a
# key script plays it). With a second game binary (an older build) the two take turns.
#
#   bench/idle_cpu.sh [GAME [OLD_GAME]]   (default build/game/pebbleskip; the data beside it)
#
# Needs xvfb-run and pidstat (sysstat). About a minute and a half per binary.
set -e
games="${1:-build/game/pebbleskip} ${2:-}"
data=$(cd "$(dirname "${1:-build/game/pebbleskip}")" && pwd)
work=$(mktemp -d /tmp/pebbleskip_idle_XXXXXX)
trap 'rm -rf "$work"' EXIT
printf 'wait 60000\n' > "$work/title.txt"
# Return starts a new game in the first level; Left closes its help pages; its six moves win it;
# Return closes the level-complete screen and the map is shown; Left moves its cursor once.
cat > "$work/map.txt" <<'SCRIPT'
wait 1500
key return
wait 2000
key left
wait 500
key left
wait 500
key left
wait 500
key left
wait 500
key left
wait 1000
key d
wait 1200
key a
wait 1200
key d
wait 1200
key e
wait 1200
key d
wait 1200
key d
wait 4000
key return
wait 4000
key left
wait 60000
SCRIPT
# scene settle-seconds
measure() {
  for game in $games; do
    game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
    rm -rf "$work/saves" && mkdir "$work/saves"
    share=$(xvfb-run -a -s "-screen 0 800x600x24" sh -c "
      PEBBLESKIP_INPUT_SCRIPT='$work/$1.txt' SDL_AUDIODRIVER=dummy '$game' --data-dir '$data' \
        --save-dir '$work/saves' >/dev/null 2>&1 &
      pid=\$!
      sleep $2
      pidstat -u -p \$pid 20 1 | awk '/^Average/ { print \$4 + \$5 }'
      kill \$pid")
    echo "  $1: $share % of a core  ($game)"
  done
}
echo "CPU share over 20 s under Xvfb (load average $(cut -d' ' -f1 /proc/loadavg) before):"
measure title 3
measure map 25
