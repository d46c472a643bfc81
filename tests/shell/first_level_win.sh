# The key script that wins the first level in its six optimal moves, for the tests that play
# the real game (sourced, not run).
# first_level_win FILE START_MS END_MS [title]: waits START_MS for the game to come up; with
# "title", Return on the title menu starts a new game first; Left closes the level's help pages,
# one a press, and does nothing in the level once they are gone; then the six moves and END_MS
# for the level-complete screen and the save. The waits are generous so a loaded machine still
# finishes each hop before the next key.
first_level_win() {
  {
    echo "wait $2"
    if [ "${4:-}" = title ]; then
      echo "key return"
      echo "wait 3000"
    fi
    for _ in 1 2 3 4; do printf 'key left\nwait 1000\n'; done
    printf 'key left\nwait 2000\n'
    for key in d a d e d; do printf 'key %s\nwait 2000\n' "$key"; done
    echo "key d"
    echo "wait $3"
  } > "$1"
}
