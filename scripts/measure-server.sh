#!/bin/sh
# How many concurrent three-player matches one dedaru-server holds on one
# core: a reference match is played at a server by three simulated machines
# (the computer on every side) and recorded; then dedaru-loadgen plays that
# recording in ROOMS rooms of three fake machines each, at the window's pace
# (35 passes a second), against a server pinned to one core. For each room
# count it prints the server's share of its core over the steady middle of
# the match, the lag of its relayed passes behind the machines' clocks, and
# any desync; the share spent outside running the rooms' games estimates what
# the server would hold as a pure relay.
#
#   sh scripts/measure-server.sh [BUILD] [ROOMS...]     (default: build 25 50 100)
set -e
build=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
sizes=${*:-"25 50 100"}
work=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-server-XXXXXX")
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
cores=$(nproc)
server_core=$((cores - 1))
load_core=$((cores - 2))

start_server() {
  (cd "$build" && exec taskset -c "$server_core" ./dedaru-server 0 "$@") >"$work/server.out" 2>"$work/server.log" &
  server=$!
  while ! grep -q "serving on UDP port" "$work/server.out" 2>/dev/null; do sleep 0.1; done
  port=$(sed -n 's/.*serving on UDP port \([0-9]*\).*/\1/p' "$work/server.out")
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The reference: 3,500 passes (100 s at the window's pace) of easy computer
# sides, which keep playing; the server is stopped once they have left.
start_server --seed 5
pids=
for side in 1 2 3; do
  "$build/dedaru-sim" --dir "$build" --join "127.0.0.1:$port" --room reference --sides "$side" --bots "$side:easy" \
    --frames 3500 --record "$work/reference$side.rec" 2>/dev/null &
  pids="$pids $!"
done
wait $pids
kill $server
wait $server || true
echo "reference match: $(grep -c '' "$work/reference1.rec") lines, $(tail -1 "$work/reference1.rec" | cut -d' ' -f1) passes"
hz=$(getconf CLK_TCK)
printf '%6s %10s %12s %10s %10s %8s %14s\n' rooms "core %" "game %" "lag p50" "lag p99" desyncs "relay rooms*"
for rooms in $sizes; do
  start_server --seed 5 --rooms "$rooms" --report "$work/server.json"
  taskset -c "$load_core" "$build/dedaru-loadgen" "$port" "$work/reference1.rec" "$rooms" --dir "$build" \
    --report "$work/load.json" >"$work/load.log" 2>&1 &
  load=$!
  while ! grep -q "every room is playing" "$work/load.log" 2>/dev/null; do sleep 0.2; done
  sleep 5
  t0=$(ticks "$server")
  sleep 20
  t1=$(ticks "$server")
  wait $load || true
  kill $server
  wait $server || true
  share=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / 20 }')
  game=$(sed -n 's/.*"passSeconds":\([0-9.e+-]*\),"cpuSeconds":\([0-9.e+-]*\).*/\1 \2/p' "$work/server.json" |
    awk '{ printf "%.1f", ($2 > 0) ? 100 * $1 / $2 : 0 }')
  p50=$(sed -n 's/.*"lagMedianMs":\([0-9.]*\).*/\1/p' "$work/load.json")
  p99=$(sed -n 's/.*"lagP99Ms":\([0-9.]*\).*/\1/p' "$work/load.json")
  desyncs=$(sed -n 's/.*"desyncs":\([0-9]*\).*/\1/p' "$work/load.json")
  relay=$(awk -v s="$share" -v g="$game" -v r="$rooms" 'BEGIN { n = s * (1 - g / 100); printf "%d", (n > 0) ? r * 100 / n : 0 }')
  printf '%6s %10s %12s %10s %10s %8s %14s\n' "$rooms" "$share" "$game" "$p50" "$p99" "$desyncs" "$relay"
done
echo "core %: the server's use of its one core while every room plays; game %: its time in the rooms' games"
echo "(the rest is the network and the arbiter); relay rooms*: rooms one core would hold without the games"
