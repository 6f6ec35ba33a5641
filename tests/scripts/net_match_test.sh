#!/bin/bash
# Network matches of dedaru-sim processes over loopback, one case per run:
#   match      three machines play a bot match to its end: equal final states,
#              equal to replaying the host's recording
#   relay      the same through a bad network (delay, jitter, loss, duplicates)
#   desync     one machine's state changes at pass 300: every machine stops
#              naming that pass and that machine
#   refusals   a paced match with a password goes on while machines of another
#              version, level or password, a fourth player, and machines sending
#              malformed, oversized, out-of-turn and flooding messages are refused
#              or disconnected; a spectator with the password watches to the end
#   comeback   a joiner killed in the middle and started again catches up; a
#              spectator joining at pass 2000 ends equal too
#   standin    a joiner gone longer than the host waits: the computer plays its
#              side until it comes back, and every machine ends equal
#   chat       a joiner's line, the host's and a spectator's reach every
#              machine, each player's recording keeps them as comments, and
#              every recording replays to the same end
#   server     dedaru-server holds two rooms of three machines at once, each
#              room ends equal; then the load generator plays one room's
#              recording in two rooms and the server agrees with every hash
# Usage: net_match_test.sh SIM RUN_DIR CASE [PROBE RELAY SERVER LOADGEN]
sim=$1
run_dir=$2
case_name=$3
probe=$4
relay=$5
server=$6
loadgen=$7
. "$(dirname "$0")/net_session.sh"

# A bot match of the default level that ends in a few thousand passes.
match=(--end-when-won --frames 100000)

# A paced match of three machines in which two is killed once the host has
# run pass KILL_AT (host options follow); sets three and leaves two to restart.
# The stand-in case plays longer: the host first has to notice two is gone
# (a few seconds of silence), wait for it, and hand its side back on its return.
paced=(--frames 3000 --pace 600)
[ "$case_name" = standin ] && paced=(--frames 9000 --pace 600)
at_pass() { grep -q "dedaru-sim: pass $1\$" "$work/host.log"; }
kill_two_at() {
  local kill_at=$1
  shift
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${paced[@]}" --progress 100 "$@" \
    --final-dump "$work/host.json" --record "$work/host.rec"
  start_join two --sides 2 --bots 2 "${paced[@]}"
  local first_two=$last_pid
  start_join three --sides 3 --bots 3 "${paced[@]}" --final-dump "$work/three.json"
  three=$last_pid
  wait_for 30 at_pass "$kill_at" || fail "the match does not reach pass $kill_at"
  kill -9 "$first_two"
  wait "$first_two" 2>/dev/null
  mv "$work/two.log" "$work/two-first.log"
}

case "$case_name" in
match)
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${match[@]}" \
    --final-dump "$work/host.json" --record "$work/host.rec"
  start_join two --sides 2 --bots 2 "${match[@]}" --final-dump "$work/two.json"
  two=$last_pid
  start_join three --sides 3 --bots 3 "${match[@]}" --final-dump "$work/three.json"
  three=$last_pid
  finish "$host_pid" 60 || fail "the host ended with status $?"
  finish "$two" 30 || fail "machine two ended with status $?"
  finish "$three" 30 || fail "machine three ended with status $?"
  "$sim" --dir "$run_dir" --input "$work/host.rec" --final-dump "$work/replay.json" >"$work/replay.log" 2>&1 ||
    fail "the host's recording does not replay"
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/replay.json"
  grep -q '"frame":[1-9]' "$work/host.json" || fail "the match ran no pass"
  ;;
relay)
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${match[@]}" \
    --final-dump "$work/host.json" --record "$work/host.rec"
  "$relay" "$host_port" --delay 100 --jitter 30 --loss 10 --duplicate 5 >"$work/relay.out" 2>&1 &
  started_pids="$started_pids $!"
  relaying() { grep -q "relaying on UDP port" "$work/relay.out"; }
  wait_for 10 relaying || fail "the relay does not listen"
  real_port=$host_port
  host_port=$(sed -n 's/.*relaying on UDP port \([0-9]*\).*/\1/p' "$work/relay.out")
  start_join two --sides 2 --bots 2 "${match[@]}" --final-dump "$work/two.json"
  two=$last_pid
  start_join three --sides 3 --bots 3 "${match[@]}" --final-dump "$work/three.json"
  three=$last_pid
  finish "$host_pid" 90 || fail "the host ended with status $?"
  finish "$two" 30 || fail "machine two ended with status $?"
  finish "$three" 30 || fail "machine three ended with status $?"
  "$sim" --dir "$run_dir" --input "$work/host.rec" --final-dump "$work/replay.json" >"$work/replay.log" 2>&1 ||
    fail "the host's recording does not replay"
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/replay.json"
  ;;
desync)
  # Paced, as in a real match: unpaced, a machine could play its own turn to
  # the end of the match before the host's verdict on pass 300 reaches it.
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${match[@]}" --pace 500
  start_join two --sides 2 --bots 2 "${match[@]}" --pace 500
  two=$last_pid
  start_join three --sides 3 --bots 3 "${match[@]}" --pace 500 --diverge-at 300
  three=$last_pid
  for pid in "$host_pid" "$two" "$three"; do
    finish "$pid" 60
    status=$?
    [ "$status" = 5 ] || fail "process $pid ended with status $status, not 5 (a desync)"
  done
  for name in host two three; do
    grep -q 'desync after pass 300: machine [1-7] ("three")' "$work/$name.log" || fail "$name does not name pass 300 and three"
  done
  ;;
refusals)
  paced=(--frames 1500 --pace 300 --password secret)
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${paced[@]}" --progress 100 \
    --final-dump "$work/host.json" --net-report "$work/host.report"
  start_join two --sides 2 --bots 2 "${paced[@]}" --final-dump "$work/two.json"
  two=$last_pid
  start_join three --sides 3 --bots 3 "${paced[@]}" --final-dump "$work/three.json"
  three=$last_pid
  started() { grep -q "pass 100" "$work/host.log"; }
  wait_for 30 started || fail "the match does not start"
  start_join watcher --watch --password secret --frames 1500 --final-dump "$work/watcher.json"
  watcher=$last_pid
  level="$run_dir/Tur/1.txt"
  # What each refused machine is told (standard error of a simulator, or what the probe saw).
  start_join wrongword --password guess --frames 10
  finish "$last_pid" 30
  [ $? = 6 ] || fail "a wrong password was not refused"
  grep -q "Неверный пароль" "$work/wrongword.log" || fail "the wrong password's refusal does not say so"
  start_join fourth --password secret --frames 10
  finish "$last_pid" 30
  [ $? = 6 ] || fail "a fourth player was not refused"
  grep -q "Матч полон" "$work/fourth.log" || fail "the full match's refusal does not say so"
  other_level="$run_dir/fixtures/hotseat_round.txt"
  [ -f "$other_level" ] || fail "no second level at $other_level"
  start_join otherlevel --password secret --level "$other_level" --watch --frames 10
  finish "$last_pid" 30
  [ $? = 6 ] || fail "another level was not refused"
  grep -q "Другой уровень" "$work/otherlevel.log" || fail "the level's refusal does not say so"
  while read -r mode expected; do
    "$probe" "$host_port" "$mode" "$level" secret >"$work/probe-$mode.out" 2>&1
    grep -q "^$expected" "$work/probe-$mode.out" || fail "probe $mode: $(cat "$work/probe-$mode.out"), expected $expected"
  done <<'TABLE'
version refused 2
malformed disconnected
oversized disconnected
flood disconnected
outofturn still connected
TABLE
  for mode in malformed oversized flood; do
    [ "$(grep -c "\"probe-$mode\") disconnected" "$work/host.log")" = 1 ] ||
      fail "the host does not log one line for the $mode probe"
  done
  grep -q 'refused "probe-version": the host plays version' "$work/host.log" || fail "the host does not log the version refusal"
  for pid in "$host_pid" "$two" "$three" "$watcher"; do
    finish "$pid" 60 || fail "process $pid ended with status $?"
  done
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/watcher.json"
  grep -q '"outOfTurnDropped":[1-9]' "$work/host.report" || fail "the out-of-turn input was not counted"
  if grep -q "secret" "$work"/*.log; then fail "the password shows in a log"; fi
  ;;
comeback)
  kill_two_at 1000
  start_join two --sides 2 --bots 2 "${paced[@]}" --final-dump "$work/two.json"
  two=$last_pid
  wait_for 30 at_pass 2000 || fail "the match does not reach pass 2000"
  start_join watcher --watch --frames 3000 --final-dump "$work/watcher.json"
  watcher=$last_pid
  for pid in "$host_pid" "$two" "$three" "$watcher"; do
    finish "$pid" 60 || fail "process $pid ended with status $?"
  done
  grep -q '("two") is back' "$work/host.log" || fail "the host did not take two back"
  grep -q 'joined to watch at pass [2-9][0-9][0-9][0-9]' "$work/host.log" || fail "the spectator did not join late"
  "$sim" --dir "$run_dir" --input "$work/host.rec" --final-dump "$work/replay.json" >"$work/replay.log" 2>&1 ||
    fail "the host's recording does not replay"
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/watcher.json" "$work/replay.json"
  ;;
standin)
  kill_two_at 500 --absence-seconds 1
  stood_in() { grep -q '("two") is still gone: the computer plays side 2' "$work/host.log"; }
  wait_for 30 stood_in || fail "the computer did not take over side 2"
  start_join two --sides 2 --bots 2 "${paced[@]}" --final-dump "$work/two.json"
  two=$last_pid
  # 9000 paced passes take about 50 s in the sanitized build alone; on a
  # loaded machine the host may need far longer, and only an end is waited for.
  for pid in "$host_pid" "$two" "$three"; do
    finish "$pid" 180 || fail "process $pid ended with status $?"
  done
  grep -q '("two") plays side 2 again' "$work/host.log" || fail "two did not get its side back"
  "$sim" --dir "$run_dir" --input "$work/host.rec" --final-dump "$work/replay.json" >"$work/replay.log" 2>&1 ||
    fail "the host's recording does not replay"
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/replay.json"
  ;;
chat)
  paced=(--frames 1200 --pace 600)
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${paced[@]}" --chat '500:gg \ wp' \
    --final-dump "$work/host.json" --record "$work/host.rec"
  start_join two --sides 2 --bots 2 "${paced[@]}" --chat '300:привет, всем!' \
    --final-dump "$work/two.json" --record "$work/two.rec"
  two=$last_pid
  start_join three --sides 3 --bots 3 "${paced[@]}" --final-dump "$work/three.json" --record "$work/three.rec"
  three=$last_pid
  start_join watcher --watch "${paced[@]}" --chat '700:смотрю' --final-dump "$work/watcher.json"
  watcher=$last_pid
  for pid in "$host_pid" "$two" "$three" "$watcher"; do
    finish "$pid" 60 || fail "process $pid ended with status $?"
  done
  for name in host two three watcher; do
    grep -qxF 'dedaru-sim: chat watcher: смотрю' "$work/$name.log" || fail "$name did not get the spectator's line"
  done
  for name in host two three; do
    grep -qxF 'dedaru-sim: chat two: привет, всем!' "$work/$name.log" || fail "$name did not get two's line"
    grep -qxF 'dedaru-sim: chat host: gg \ wp' "$work/$name.log" || fail "$name did not get the host's line"
    grep -qxF '# chat two: привет, всем!' "$work/$name.rec" || fail "$name's recording lacks two's line"
    grep -qxF '# chat host: gg \ wp' "$work/$name.rec" || fail "$name's recording lacks the host's line"
    "$sim" --dir "$run_dir" --input "$work/$name.rec" --final-dump "$work/replay-$name.json" >"$work/replay-$name.log" 2>&1 ||
      fail "$name's recording does not replay"
  done
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/watcher.json" \
    "$work/replay-host.json" "$work/replay-two.json" "$work/replay-three.json"
  ;;
server)
  # start_server NAME OPTION...: a server; sets host_pid and host_port (the joiners' target).
  start_server() {
    local name=$1
    shift
    (cd "$run_dir" && exec "$server" 0 "$@") >"$work/$name.out" 2>"$work/$name.log" &
    host_pid=$!
    started_pids="$started_pids $host_pid"
    serving() { grep -q "serving on UDP port" "$work/$name.out" || ! kill -0 "$host_pid" 2>/dev/null; }
    wait_for 30 serving || fail "the server $name does not listen"
    host_port=$(sed -n 's/.*serving on UDP port \([0-9]*\).*/\1/p' "$work/$name.out")
    [ -n "$host_port" ] || fail "the server $name did not start"
  }
  start_server server --seed 5 --end-when-won --stop-after-rooms 2
  pids=
  for room in a b; do
    for side in 1 2 3; do
      extra=()
      [ "$room$side" = a1 ] && extra=(--record "$work/a1.rec")
      start_join "$room$side" --room "$room" --sides "$side" --bots "$side" "${match[@]}" \
        --final-dump "$work/$room$side.json" "${extra[@]}"
      pids="$pids $last_pid"
    done
  done
  for pid in $pids; do finish "$pid" 60 || fail "process $pid ended with status $?"; done
  finish "$host_pid" 30 || fail "the server ended with status $?"
  same_files "$work/a1.json" "$work/a2.json" "$work/a3.json" "$work/b1.json" "$work/b2.json" "$work/b3.json"
  [ "$(grep -c 'ended after pass' "$work/server.log")" = 2 ] || fail "the server did not end both rooms"
  if grep -q desync "$work/server.log"; then fail "the server saw a desync"; fi
  start_server loadserver --seed 5 --end-when-won --stop-after-rooms 2
  "$loadgen" "$host_port" "$work/a1.rec" 2 --dir "$run_dir" --pace 1000 >"$work/loadgen.log" 2>&1 ||
    fail "the load generator's rooms did not agree with the server"
  finish "$host_pid" 30 || fail "the load server ended with status $?"
  if grep -q desync "$work/loadserver.log"; then fail "the load server saw a desync"; fi
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS $case_name"
