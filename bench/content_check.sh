#!/bin/sh
# Measures make test's content check in one build folder: the proof of every shipped par (ctest
# `content`) and the needs of every level (ctest `level_needs`), one after the other, with each
# one's time and the total against the goal of two minutes.
#
#   bench/content_check.sh [BUILD_DIR]      (default: build; build-asan measures the sanitizer run)
set -eu
build=${1:-build}
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "bench/content_check.sh: $build is not a configured build folder" >&2
  exit 1
fi
total=0
for test in content level_needs; do
  start=$(date +%s.%N)
  if ! (cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest -R "^$test\$" --output-on-failure >/dev/null); then
    echo "$test: FAILED (run ctest -R '^$test\$' --output-on-failure in $build)" >&2
    exit 1
  fi
  end=$(date +%s.%N)
  seconds=$(awk "BEGIN { print $end - $start }")
  total=$(awk "BEGIN { print $total + $seconds }")
  printf '%-12s %7.1f s wall\n' "$test" "$seconds"
done
verdict=$(awk "BEGIN { print ($total < 120) }")
printf '%-12s %7.1f s wall (goal: under 120 s): %s\n' total "$total" "$([ "$verdict" = 1 ] && echo met || echo 'NOT met')"
printf 'load average: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
