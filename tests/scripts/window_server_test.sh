#!/bin/bash
# A game window in a room of dedaru-server: the window joins the room with
# --room (as a spectator, so the test gives it no input), waits on its waiting
# panel (the room's level and rules from the server's welcome, who has
# joined), and once three simulator players fill the room it watches their
# bot match to its end. The window ends in the state every player ends in.
# The waiting panel's picture is kept in the output folder.
set -u
game=$1 sim=$2 server=$3 run_dir=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
rm -rf "$out"
mkdir -p "$out/home"

fail() {
  echo "FAIL: $*"
  for log in "$out"/*.log; do [ -f "$log" ] && sed "s|^|$(basename "$log"): |" "$log" | tail -15; done
  exit 1
}

pids=
stop_all() { for pid in $pids; do kill -9 "$pid" 2>/dev/null; done; }
session_cleanup_hook=stop_all

start_xvfb "$out/xvfb.log" || fail "Xvfb did not start"
cd "$run_dir" || fail "no run folder $run_dir"
export SDL_AUDIODRIVER=dummy LANGUAGE=ru
if ldd "$game" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp"
# finish PID SECONDS: the process ends within SECONDS; its exit status.
finish() {
  local pid=$1 limit=$2
  gone() { ! kill -0 "$pid" 2>/dev/null; }
  wait_for "$limit" gone || return 124
  wait "$pid"
}
same_state() {
  cmp -s <(sed -E 's/"(frameStartTicks|frameTimeMs)":[^,]*/"\1":0/g' "$1") \
         <(sed -E 's/"(frameStartTicks|frameTimeMs)":[^,]*/"\1":0/g' "$2")
}

"$server" 0 --seed 5 --end-when-won --stop-after-rooms 1 >"$out/server.out" 2>"$out/server.log" &
server_pid=$!
pids="$pids $server_pid"
serving() { grep -q "serving on UDP port" "$out/server.out" || ! kill -0 "$server_pid" 2>/dev/null; }
wait_for 30 serving || fail "the server does not listen"
port=$(sed -n 's/.*serving on UDP port \([0-9]*\).*/\1/p' "$out/server.out")
[ -n "$port" ] || fail "the server did not start"

HOME="$out/home" "$game" --join "127.0.0.1:$port" --room Пятница --watch --name Зритель \
  --final-dump "$out/window.json" >"$out/window.log" 2>&1 &
window_pid=$!
pids="$pids $window_pid"
joined() { grep -q 'joined the match at' "$out/window.log" || ! kill -0 "$window_pid" 2>/dev/null; }
wait_for 60 joined || fail "the window did not join the room within 60 s"
kill -0 "$window_pid" 2>/dev/null || fail "the window ended before the room started"
# The waiting panel: its gold title on the panel's blue.
w=
shown() {
  w=$(xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1)
  [ -n "$w" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'
}
wait_for 60 shown || fail "no window within 60 s"
sleep 2
import -window root "$out/waiting.png" || fail "no screenshot of the waiting panel"

players=
for side in 1 2 3; do
  "$sim" --join "127.0.0.1:$port" --room Пятница --sides "$side" --bots "$side" --end-when-won --frames 100000 \
    --final-dump "$out/p$side.json" >"$out/p$side.log" 2>&1 &
  players="$players $!"
  pids="$pids $!"
done
for pid in $players; do finish "$pid" 120 || fail "a player ended with status $?"; done
ended() { grep -q 'ended after pass' "$out/server.log"; }
wait_for 60 ended || fail "the server did not end the room"
wait_for 60 test -s "$out/window.json" || fail "the window wrote no final dump"
kill "$window_pid" 2>/dev/null  # it shows the results panel
same_state "$out/p1.json" "$out/p2.json" && same_state "$out/p1.json" "$out/p3.json" || fail "the players ended apart"
same_state "$out/p1.json" "$out/window.json" || fail "the window ended in another state than the players"
finish "$server_pid" 30 || fail "the server ended with status $?"
if grep -q desync "$out/server.log"; then fail "the server saw a desync"; fi
echo "PASS: a window watched a server room's match of three players to its end, in their end state"
