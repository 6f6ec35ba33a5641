#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 60) on one core, at most
# FUZZ_JOBS (default 4) at a time. Prints executions and findings per target;
# exits 1 when any target found a crash, a leak or a hang.
#
#   sh scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Each target's growing corpus is kept in build-fuzz/corpus/TARGET (seeded from
# tests/fuzz/corpus/TARGET), its findings in build-fuzz/findings/TARGET and its
# log in build-fuzz/logs/TARGET.log (findings of the previous run are cleared). A finding, once mended, goes into
# tests/fuzz/regressions/TARGET, which the normal tests replay.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"level_reader level_play png bmp ogg input_script level_source recording net_message message_catalogue"}
jobs=${FUZZ_JOBS:-4}
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEDARU_FUZZ=ON \
  -DDEDARU_TESTS=OFF -DDEDARU_BENCH=OFF >/dev/null
cmake --build "$build" -j "${DEDARU_JOBS:-$(nproc)}" >/dev/null  # DEDARU_JOBS as for the test command

# Inputs longer than this are cut: long inputs are slow and rarely reach more.
max_len() {
  case $1 in
    level_reader|level_play) echo 4096 ;;
    ogg) echo 8192 ;;
    *) echo 16384 ;;
  esac
}

run_target() {
  t=$1
  # Each run reports its own findings: move those of an earlier run away first.
  rm -rf "$build/findings/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 || true
}

running=0
for t in $targets; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

status=0
printf '%-14s %14s %9s\n' target executions findings
for t in $targets; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log" | tail -1)
  found=$(ls "$build/findings/$t" | wc -l)
  [ -n "$execs" ] || execs="-"
  printf '%-14s %14s %9s\n' "$t" "$execs" "$found"
  if [ "$found" != 0 ]; then
    status=1
    ls "$build/findings/$t" | sed "s|^|    $build/findings/$t/|"
  fi
done
exit $status
