#!/bin/sh
# Builds the fuzz targets with clang, writes the seed corpora and runs each target in turn.
# Usage: fuzz/run_fuzzers.sh [target...]   (targets: archive level code save image font; default all)
# Environment: FUZZ_SECONDS per target (default 60), GAME_DIR with the built levels.dat and
# graphics/ (default build/game), FUZZ_BUILD build folder (default build-fuzz), JOBS.
# A crash leaves its input in $FUZZ_BUILD/artifacts; replay it under gdb with the sanitizer
# build of `make test` (g++), then keep it in fuzz/regressions/<target>/ so make test replays it:
#   ASAN_OPTIONS=detect_leaks=0 gdb --args build-asan/fuzz/<target>_replay <crash file>
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${FUZZ_BUILD:-$ROOT/build-fuzz}
GAME_DIR=${GAME_DIR:-$ROOT/build/game}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-2}
TARGETS=${*:-archive level code save image font}

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLESKIP_FUZZ=ON \
  -DPEBBLESKIP_TESTS=OFF >/dev/null || exit 1
cmake --build "$BUILD" -j "$JOBS" || exit 1
FUZZ_BIN="$BUILD/fuzz"
rm -rf "$BUILD/seeds"
"$FUZZ_BIN/make_seeds" "$GAME_DIR" "$BUILD/seeds" || exit 1
mkdir -p "$BUILD/artifacts"

failed=""
for target in $TARGETS; do
  mkdir -p "$BUILD/corpus/$target" "$BUILD/seeds/$target"
  # Inputs that once crashed a target are run first: they must stay fixed.
  if [ -d "$ROOT/fuzz/regressions/$target" ]; then
    if ! "$FUZZ_BIN/${target}_fuzzer" "$ROOT/fuzz/regressions/$target"/* >"$BUILD/$target-regressions.log" 2>&1; then
      echo "$target: a saved regression input fails again (see $BUILD/$target-regressions.log)"
      failed="$failed $target"
      continue
    fi
  fi
  echo "$target: fuzzing for $SECONDS_EACH s"
  if "$FUZZ_BIN/${target}_fuzzer" -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=3072 \
      -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$target-" \
      "$BUILD/corpus/$target" "$BUILD/seeds/$target" >"$BUILD/$target.log" 2>&1; then
    grep -E "^(Done|stat::number_of_executed_units)" "$BUILD/$target.log" | tail -1
  else
    echo "$target: FOUND A CRASH (see $BUILD/$target.log and $BUILD/artifacts/)"
    grep -E "ERROR|runtime error|check failed|SUMMARY" "$BUILD/$target.log" | head -5
    failed="$failed $target"
  fi
done

if [ -n "$failed" ]; then
  echo "fuzzing failed:$failed"
  exit 1
fi
echo "fuzzing clean: $TARGETS"
