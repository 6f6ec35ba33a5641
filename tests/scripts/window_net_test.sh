#!/bin/bash
# A network match between two game windows, each on its own private Xvfb
# display, over loopback: the host listens from the start and its setup panel
# lists the machine that joins; "Играть" starts the match; the host ends its
# turn, the joiner plays the next one (it chats one line, which the host shows;
# the host shows "Ждём: …" while the joiner holds its game paused), ends it,
# and the host leaves with "Выход".
# Then:
#   - the joiner's picture of one pass equals the host's (the same frame of
#     the joiner's turn, written by each window; where the seat line says
#     "человек" on one machine and "по сети" on the other, and in the
#     frame-time readout, they differ by design);
#   - both windows end in the same state (their final dumps, clock values
#     aside), and the joiner says that the host left;
#   - each machine's recording replays headless to that state, and keeps the
#     chat line as a comment.
# Screenshots of the setup with the machine joined, the joiner's waiting
# panel, the banner and the match are kept in the output folder. Every wait is
# for a condition (a window, a log line, a file, a picture) within a bound.
set -u
game=$1 sim=$2 run_dir=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
rm -rf "$out"
mkdir -p "$out/host" "$out/join"

fail() {
  echo "FAIL: $*"
  for log in "$out"/*.log; do [ -f "$log" ] && sed "s|^|$(basename "$log"): |" "$log" | tail -15; done
  exit 1
}

host_pid= join_pid= host_xvfb=
stop_all() {
  [ -n "$host_pid" ] && kill -9 "$host_pid" 2>/dev/null
  [ -n "$join_pid" ] && kill -9 "$join_pid" 2>/dev/null
  if [ -n "$host_xvfb" ]; then
    kill "$host_xvfb" 2>/dev/null
    wait "$host_xvfb" 2>/dev/null
  fi
}
session_cleanup_hook=stop_all

# Two displays: the first server's process is kept aside for the cleanup.
start_xvfb "$out/xvfb-host.log" || fail "Xvfb did not start"
host_display=$DISPLAY host_xvfb=$xvfb_pid
xvfb_pid=
start_xvfb "$out/xvfb-join.log" || fail "the second Xvfb did not start"
join_display=$DISPLAY

cd "$run_dir" || fail "no run folder $run_dir"
export SDL_AUDIODRIVER=dummy LANGUAGE=ru
# A sanitized build checks for leaks at exit, as in window_test.sh.
if ldd "$game" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp"

# The pass both windows photograph: well inside the joiner's turn, which the
# test holds until both pictures are written.
shot_pass=700

# on HOST|JOIN COMMAND...: runs an X client on that machine's display.
on() {
  local which=$1
  shift
  if [ "$which" = host ]; then DISPLAY=$host_display "$@"; else DISPLAY=$join_display "$@"; fi
}
window_of() { on "$1" xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1; }
host_window= join_window=
# wait_window HOST|JOIN PID: the window is up with its buttons drawn.
wait_window() {
  local which=$1 pid=$2 w=
  found() {
    kill -0 "$pid" 2>/dev/null || return 0
    w=$(window_of "$which")
    [ -n "$w" ] && on "$which" xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'
  }
  wait_for 60 found
  kill -0 "$pid" 2>/dev/null || fail "$which: the game ended before its window appeared"
  [ -n "$w" ] || fail "$which: no window within 60 s"
  eval "$(on "$which" xdotool getwindowgeometry --shell "$w")"
  buttons() { on "$which" screen_pixel_is $((X + 20)) $((Y + 18)) "212,208,200"; }
  wait_for 60 buttons || fail "$which: no buttons drawn within 60 s"
  if [ "$which" = host ]; then host_window=$w; else join_window=$w; fi
}
click() {  # click HOST|JOIN X Y: a left click at window coordinates
  local w
  w=$([ "$1" = host ] && echo "$host_window" || echo "$join_window")
  on "$1" xdotool mousemove --window "$w" "$2" "$3" click 1
}
key() {  # key HOST|JOIN KEY
  local w
  w=$([ "$1" = host ] && echo "$host_window" || echo "$join_window")
  on "$1" xdotool windowfocus --sync "$w" key "$2"
}
snap() { on "$1" import -window root "$out/$2.png" || fail "no screenshot $2"; }
# Clock values aside, two dumps are equal.
same_state() {
  cmp -s <(sed -E 's/"(frameStartTicks|frameTimeMs)":[^,]*/"\1":0/g' "$1") \
         <(sed -E 's/"(frameStartTicks|frameTimeMs)":[^,]*/"\1":0/g' "$2")
}
recording_of() { ls "$out/$1/home/.local/share/dedaru/replays/"*.dedaru-replay 2>/dev/null | head -1; }

# --- the host listens; the joiner joins while the host's setup is shown --------------
HOME="$out/host/home" DEDARU_SCREENSHOT="$shot_pass:$out/host-pass.png" \
  on host "$game" --host 0 --name Хозяин --final-dump "$out/host.json" >"$out/host.log" 2>&1 &
host_pid=$!
listening() { grep -q 'hosting on UDP port' "$out/host.log" || ! kill -0 "$host_pid" 2>/dev/null; }
wait_for 30 listening
port=$(sed -n 's/.*hosting on UDP port \([0-9]*\).*/\1/p' "$out/host.log")
[ -n "$port" ] || fail "the host does not listen"
wait_window host "$host_pid"
geometry() { eval "$(on "$1" xdotool getwindowgeometry --shell "$([ "$1" = host ] && echo "$host_window" || echo "$join_window")")"; }
geometry host
panel_shown() { on host screen_pixel_is $((X + 139)) $((Y + 200)) "120,150,200"; }
wait_for 60 panel_shown || fail "no setup panel on the host within 60 s"
snap host setup-alone

HOME="$out/join/home" DEDARU_SCREENSHOT="$shot_pass:$out/join-pass.png" \
  on join "$game" --join "127.0.0.1:$port" --name Гость --final-dump "$out/join.json" >"$out/join.log" 2>&1 &
join_pid=$!
joined() { grep -q 'machine 1 ("Гость") joined, side 2' "$out/host.log"; }
wait_for 60 joined || fail "the joiner did not join within 60 s"
wait_window join "$join_pid"
# The host's panel names the machine that joined.
geometry host
listed() { on host crop_differs "$out/setup-alone.png" 520x140+$((X + 140))+$((Y + 300)); }
wait_for 60 listed || fail "the host's setup panel did not list the joiner within 60 s"
sleep 0.5
snap host setup-joined
snap join waiting

# --- the match ----------------------------------------------------------------------
# The pointer lies over the host's window as the match starts: its first
# frame reads nobody's pointer, so no machine's state hangs on it.
on host xdotool mousemove --window "$host_window" 300 300
sleep 0.3
key host Return # "Играть"
started() { grep -q '^1 click 3$' "$(recording_of host)" 2>/dev/null; }
wait_for 60 started || fail "\"Играть\" started no match on the host"
sleep 1
click host 400 300 # the turn-start click, after the banner's lock
sleep 0.4
key host Return # side 1 ends its turn: side 2 is the joiner's
# The joiner plays its turn: its first own pass, relayed, names it.
handed() { grep -q ' key 28 down$' "$(recording_of join)" 2>/dev/null; }
wait_for 60 handed || fail "the joiner's recording never saw the host end its turn"

# --- chat one line: the joiner types it on a Russian keyboard layout, as its
# player would, and sends it with Enter; the host shows it at the top of its
# picture; both recordings keep it as a comment (checked at the end).
chat_line='привет, хозяин'
click join 160 22 # "Чат"
sleep 0.3
on join setxkbmap -layout ru
on join xdotool windowfocus --sync "$join_window" type --delay 80 "$chat_line"
sleep 0.5
snap join chat-typed
key join Return
geometry host
# The line's dark box at the top left of the host's picture.
chat_shown() { on host screen_pixel_is $((X + 12)) $((Y + 45)) "20,26,40"; }
wait_for 30 chat_shown || fail "the host did not show the joiner's chat line within 30 s"
snap host chat-shown

# The joiner holds its game paused: the host waits for its passes.
sleep 1
key join Escape
geometry host
banner() { on host screen_pixel_is $((X + 400)) $((Y + 52)) "30,38,56"; }
wait_for 30 banner || fail "the host showed no \"Ждём\" banner while the joiner held its game"
snap host waiting-banner
click join 280 22 # "Играть": the joiner plays on
sleep 0.5
click join 400 300 # the turn-start click
wait_for 120 test -s "$out/host-pass.png" || fail "the host wrote no picture of pass $shot_pass"
wait_for 120 test -s "$out/join-pass.png" || fail "the joiner wrote no picture of pass $shot_pass"
snap join playing
key join Return # side 2 ends its turn: side 3 is played at the host
ended_turn() { [ "$(grep -c ' key 28 down$' "$(recording_of host)" 2>/dev/null)" -ge 2 ]; }
wait_for 60 ended_turn || fail "the host never saw the joiner end its turn"

# --- the host leaves -------------------------------------------------------------------
click host 390 22 # "Выход"
host_ended() { ! kill -0 "$host_pid" 2>/dev/null; }
wait_for 60 host_ended || fail "the host did not end within 60 s of \"Выход\""
wait "$host_pid"
status=$?
host_pid=
[ "$status" = 0 ] || fail "the host's exit status $status"
told() { grep -q 'Ведущий вышел из матча' "$out/join.log"; }
wait_for 60 told || fail "the joiner did not say that the host left"
sleep 0.5
snap join host-left
key join Return # "Понятно"
join_ended() { ! kill -0 "$join_pid" 2>/dev/null; }
wait_for 60 join_ended || fail "the joiner did not end within 60 s"
wait "$join_pid"
status=$?
join_pid=
[ "$status" = 0 ] || fail "the joiner's exit status $status"

# --- what both machines show and keep -------------------------------------------------
same_state "$out/host.json" "$out/join.json" || fail "the host and the joiner ended in different states"
for machine in host join; do
  recording=$(recording_of "$machine")
  [ -n "$recording" ] || fail "$machine kept no recording"
  timeout 120 "$sim" --dir "$run_dir" --input "$recording" --final-dump "$out/$machine-replayed.json" \
    >"$out/$machine-replay.log" 2>&1 || fail "the simulator refused the $machine's recording"
  same_state "$out/host.json" "$out/$machine-replayed.json" || fail "the $machine's recording replays to another state"
  grep -qxF "# chat Гость: $chat_line" "$recording" || fail "the $machine's recording does not keep the chat line"
done
# Where the two pictures differ by design: the frame-time readout (under the
# buttons' strip) and the seat line of the side display.
masked() {
  convert "$1" -fill black -draw 'rectangle 0,0 799,39' -draw 'rectangle 0,448 330,468' "$2"
}
masked "$out/host-pass.png" "$out/host-pass-masked.png" && masked "$out/join-pass.png" "$out/join-pass-masked.png" ||
  fail "the pictures cannot be read"
differ=$(compare -metric AE "$out/host-pass-masked.png" "$out/join-pass-masked.png" null: 2>&1)
[ "${differ%% *}" = 0 ] || fail "pass $shot_pass: the joiner's picture differs from the host's in $differ pixels"
last=$(awk '!/^#/ { print $1 }' "$(recording_of host)" | tail -1)
echo "PASS: two windows played a $last-pass network match: the same picture at pass $shot_pass, the same end state, both recordings replay to it"
