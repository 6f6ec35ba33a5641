#!/bin/bash
# Network matches of dedaru-sim processes over loopback, one case per run:
#   match  three machines play a bot match to its end: equal final states,
#          equal to replaying the host's recording
# Usage: net_match_test.sh SIM RUN_DIR CASE
sim=$1
run_dir=$2
case_name=$3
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
*)
  fail "unknown case $case_name"
  ;;
esac
echo "PASS $case_name"
