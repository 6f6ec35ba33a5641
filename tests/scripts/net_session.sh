# Shared by the network test scripts (sourced, bash): a private work folder,
# dedaru-sim processes hosting and joining over loopback on a port the system
# picks (so parallel runs never meet), and waits that give up after a bounded
# time instead of sleeping.
#
# Needs: sim (the dedaru-sim program), run_dir (the game folder).
# Sets: work; host_pid and host_port after start_host.

work=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-net-XXXXXX") || { echo "FAIL: no private work folder"; exit 1; }
started_pids=

net_cleanup() {
  local pid
  for pid in $started_pids; do kill "$pid" 2>/dev/null; done
  for pid in $started_pids; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap net_cleanup EXIT
trap 'exit 1' TERM INT HUP

fail() {
  echo "FAIL: $*"
  local log
  for log in "$work"/*.log; do
    [ -e "$log" ] || continue
    echo "--- $(basename "$log")"
    tail -n 20 "$log"
  done
  exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# start_host NAME OPTION...: a hosting simulator (logs NAME.out, NAME.log);
# waits until it listens and sets host_pid and host_port.
start_host() {
  local name=$1
  shift
  "$sim" --dir "$run_dir" --host 0 --name "$name" "$@" >"$work/$name.out" 2>"$work/$name.log" &
  host_pid=$!
  started_pids="$started_pids $host_pid"
  listening() { grep -q "hosting on UDP port" "$work/$name.out" || ! kill -0 "$host_pid" 2>/dev/null; }
  wait_for 30 listening || fail "the host $name does not listen"
  host_port=$(sed -n 's/.*hosting on UDP port \([0-9]*\).*/\1/p' "$work/$name.out")
  [ -n "$host_port" ] || fail "the host $name did not start"
}

# start_join NAME OPTION...: a joining simulator in the background; sets last_pid.
start_join() {
  local name=$1
  shift
  "$sim" --dir "$run_dir" --join "127.0.0.1:$host_port" --name "$name" "$@" >"$work/$name.out" 2>"$work/$name.log" &
  last_pid=$!
  started_pids="$started_pids $last_pid"
}

# finish PID SECONDS: waits for the process to end and prints its exit status;
# kills it and fails when it runs longer.
finish() {
  local pid=$1 limit=$2
  ended() { ! kill -0 "$pid" 2>/dev/null; }
  wait_for "$limit" ended || { kill "$pid" 2>/dev/null; fail "process $pid still runs after $limit s"; }
  wait "$pid"
}

# same_files A B...: every file equal to the first.
same_files() {
  local first=$1 f
  shift
  [ -s "$first" ] || fail "$first is missing or empty"
  for f in "$@"; do
    cmp -s "$first" "$f" || fail "$f differs from $first"
  done
}
