#!/bin/sh
# The network match's own figures, on this machine over loopback:
#  1. three machines at the window's pace (35 passes a second), the two
#     joiners behind our relay with 50 ms each way (a 100 ms round trip): the
#     bytes each machine sends a second, and each handover's wait (from the
#     pass the old machine gave last to the new machine's first own pass,
#     on the system's one monotonic clock);
#  2. a spectator joining a match 63,000 passes long: how long it takes to
#     catch up (the host runs the match unpaced up to there, then at 35).
#
#   sh scripts/measure-network.sh [BUILD]
set -e
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-net-measure-XXXXXX")
pids=
trap 'for p in $pids; do kill $p 2>/dev/null || true; done; rm -rf "$work"' EXIT
sim="$build/dedaru-sim"
relay="$build/tests/dedaru-net-relay"

port_of() { sed -n "s/.*$2 \([0-9]*\).*/\1/p" "$1"; }
wait_line() { while ! grep -q "$2" "$1" 2>/dev/null; do sleep 0.1; done; }

echo "1. three machines at 35 passes a second, joiners at a 100 ms round trip"
"$sim" --dir "$build" --host 0 --name host --sides 1 --bots 1 --wait-players 2 --seed 5 --frames 1400 --pace 35 \
  --net-report "$work/host.json" >"$work/host.out" 2>"$work/host.log" &
host=$!
pids="$pids $host"
wait_line "$work/host.out" "hosting on UDP port"
"$relay" "$(port_of "$work/host.out" 'UDP port')" --delay 50 --jitter 0 --loss 0 --duplicate 0 >"$work/relay.out" 2>&1 &
pids="$pids $!"
wait_line "$work/relay.out" "relaying on UDP port"
rport=$(port_of "$work/relay.out" 'UDP port')
machines=$host
for side in 2 3; do
  "$sim" --dir "$build" --join "127.0.0.1:$rport" --name "m$side" --sides "$side" --bots "$side" --frames 1400 \
    --pace 35 --net-report "$work/m$side.json" 2>"$work/m$side.log" &
  pids="$pids $!"
  machines="$machines $!"
done
wait $machines
for m in host m2 m3; do
  sed -n 's/.*"bytesPerSecond":\([0-9.]*\).*/\1/p' "$work/$m.json" | awk -v m="$m" '{ printf "   %-5s sends %.0f bytes a second\n", m, $1 }'
done
# Handovers: the pass one machine gave last, and the next pass another took.
for m in host m2 m3; do
  sed -n 's/.*"gaveAfter":\[\(.*\)\],"tookAt".*/\1/p' "$work/$m.json" | tr -d '[' | tr ']' '\n' | sed 's/^,//' |
    awk -F, 'NF == 2 { print "gave", $1, $2 }'
  sed -n 's/.*"tookAt":\[\(.*\)\]}.*/\1/p' "$work/$m.json" | tr -d '[' | tr ']' '\n' | sed 's/^,//' |
    awk -F, 'NF == 2 { print "took", $1, $2 }'
done | awk '
  $1 == "gave" { gave[$2] = $3 }
  $1 == "took" { took[$2] = $3 }
  END { for (p in gave) if ((p + 1) in took) print (took[p + 1] - gave[p]) / 1000 }' | sort -n | awk '
  { w[++n] = $1 }
  END {
    if (n == 0) { print "   no handover seen"; exit }
    printf "   %d handovers: wait median %.1f ms, longest %.1f ms (one round trip 100 ms + one pass 28.6 ms = 128.6 ms)\n", n, w[int((n + 1) / 2)], w[n]
  }'

echo "2. a spectator catching up on 63,000 passes"
"$sim" --dir "$build" --host 0 --name host --bots 1,2,3:easy --seed 7 --frames 63300 --pace 35 --pace-after 63000 \
  --no-draw --progress 1000 >"$work/long.out" 2>"$work/long.log" &
host=$!
pids="$pids $host"
wait_line "$work/long.out" "hosting on UDP port"
wait_line "$work/long.log" "pass 63000"
"$sim" --dir "$build" --join "127.0.0.1:$(port_of "$work/long.out" 'UDP port')" --watch --name late --frames 63300 \
  --net-report "$work/late.json" 2>"$work/late.log"
wait $host
sed -n 's/.*"caughtUpPasses":\([0-9]*\),"caughtUpSeconds":\([0-9.e+-]*\).*/\1 \2/p' "$work/late.json" |
  awk '{ printf "   caught up on %d passes in %.2f s (%.0f passes a second)\n", $1, $2, ($2 > 0) ? $1 / $2 : 0 }'
