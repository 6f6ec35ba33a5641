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
# Usage: net_match_test.sh SIM RUN_DIR CASE [PROBE RELAY]
sim=$1
run_dir=$2
case_name=$3
probe=$4
relay=$5
. "$(dirname "$0")/net_session.sh"

# A bot match of the default level that ends in a few thousand passes.
match=(--end-when-won --frames 100000)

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
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${match[@]}"
  start_join two --sides 2 --bots 2 "${match[@]}"
  two=$last_pid
  start_join three --sides 3 --bots 3 "${match[@]}" --diverge-at 300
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
  paced=(--frames 3000 --pace 600)
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${paced[@]}" --progress 100 \
    --final-dump "$work/host.json" --record "$work/host.rec"
  start_join two --sides 2 --bots 2 "${paced[@]}"
  first_two=$last_pid
  start_join three --sides 3 --bots 3 "${paced[@]}" --final-dump "$work/three.json"
  three=$last_pid
  at_pass() { grep -q "dedaru-sim: pass $1\$" "$work/host.log"; }
  wait_for 30 at_pass 1000 || fail "the match does not reach pass 1000"
  kill -9 "$first_two"
  wait "$first_two" 2>/dev/null
  mv "$work/two.log" "$work/two-first.log"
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
  paced=(--frames 3000 --pace 600)
  start_host host --sides 1 --bots 1 --wait-players 2 --seed 5 "${paced[@]}" --progress 100 --absence-seconds 1 \
    --final-dump "$work/host.json" --record "$work/host.rec"
  start_join two --sides 2 --bots 2 "${paced[@]}"
  first_two=$last_pid
  start_join three --sides 3 --bots 3 "${paced[@]}" --final-dump "$work/three.json"
  three=$last_pid
  at_pass() { grep -q "dedaru-sim: pass $1\$" "$work/host.log"; }
  wait_for 30 at_pass 500 || fail "the match does not reach pass 500"
  kill -9 "$first_two"
  wait "$first_two" 2>/dev/null
  mv "$work/two.log" "$work/two-first.log"
  stood_in() { grep -q '("two") is still gone: the computer plays side 2' "$work/host.log"; }
  wait_for 30 stood_in || fail "the computer did not take over side 2"
  start_join two --sides 2 --bots 2 "${paced[@]}" --final-dump "$work/two.json"
  two=$last_pid
  for pid in "$host_pid" "$two" "$three"; do
    finish "$pid" 60 || fail "process $pid ended with status $?"
  done
  grep -q '("two") plays side 2 again' "$work/host.log" || fail "two did not get its side back"
  "$sim" --dir "$run_dir" --input "$work/host.rec" --final-dump "$work/replay.json" >"$work/replay.log" 2>&1 ||
    fail "the host's recording does not replay"
  same_files "$work/host.json" "$work/two.json" "$work/three.json" "$work/replay.json"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS $case_name"
