#!/bin/bash
# Plays a short match in the real window on a private Xvfb display (xdotool:
# "Играть", the turn-start click, a walk, a jump, a shot, Esc and "Играть"
# again, the pass-turn question answered "Да", the next side's turn ended with
# Enter, the close box), then checks that its recording replays exactly:
#   - headless (dedaru-sim --input): the same final state as the window's;
#   - in the window at 4x (dedaru --replay): the same final state;
#   - in the window, cut off at two passes: the picture left on the screen
#     equals the simulator's picture of that pass (below the button strip,
#     where the frame-time readout and the window's buttons lie).
# The two clock values of the state (frameStartTicks, frameTimeMs) hold the
# real time of a frame and feed only its readout; they are left out of the
# comparison. How long the player waits between actions only decides what the
# match holds, never whether its replay is exact. Every wait is for a
# condition (a window, a button's face, a file, a log line, an exit) within a
# bound.
set -u
game=$1 sim=$2 closer=$3 run_dir=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
rm -rf "$out"
mkdir -p "$out/home"
export HOME="$out/home"
unset XDG_DATA_HOME
replays="$HOME/.local/share/dedaru/replays"

fail() {
  echo "FAIL: $*"
  for log in "$out"/*.log; do [ -f "$log" ] && sed "s|^|$(basename "$log"): |" "$log" | tail -10; done
  exit 1
}

game_pid=
stop_game() { [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; }
session_cleanup_hook=stop_game

start_xvfb "$out/xvfb.log" || fail "Xvfb did not start"
cd "$run_dir" || fail "no run folder $run_dir"
export SDL_AUDIODRIVER=dummy
# A sanitized build checks the game and the simulator for leaks at every exit,
# and a leak fails the exit status. As in window_test.sh: the D-Bus connection
# SDL keeps to the end of the process is suppressed by name, and Mesa's
# software rasteriser runs single-threaded (its worker threads' stacks cannot
# be unwound to be named).
if ldd "$game" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp"

# start NAME ARGS...: the game in the background, its window id in $window.
start() {
  local name=$1
  shift
  LANGUAGE=ru "$game" "$@" >"$out/$name.log" 2>&1 &  # the Russian texts, whatever the desktop's language
  game_pid=$!
  window=
  wait_for 60 find_window
  kill -0 "$game_pid" 2>/dev/null || fail "$name: the game ended before its window appeared"
  [ -n "$window" ] && viewable "$window" || fail "$name: no window within 60 s"
  read_geometry "$window"
  # Its buttons are drawn (the face of "Настройки") before anything is clicked.
  wait_for 60 screen_pixel_is $((X + 20)) $((Y + 18)) "212,208,200" || fail "$name: no buttons drawn within 60 s"
}
find_window() {
  kill -0 "$game_pid" 2>/dev/null || return 0
  window=$(xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1)
  [ -n "$window" ] && viewable "$window"
}
# finish NAME SECONDS: waits for the game to end with status 0.
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
finish() {
  wait_for "$2" game_ended || fail "$1: the game did not end within $2 s"
  wait "$game_pid"
  local status=$?
  game_pid=
  [ "$status" = 0 ] || fail "$1: exit status $status"
}
# The "Играть" button's face: it changes when the game starts or stops running.
play_button() { import -window "$window" -crop 96x21+232+12 "$out/button.png" 2>/dev/null; md5sum <"$out/button.png"; }
button_is() {  # button_is same|changed REFERENCE
  local now
  now=$(play_button)
  if [ "$1" = same ]; then [ "$now" = "$2" ]; else [ "$now" != "$2" ]; fi
}
wait_button() {  # wait_button same|changed REFERENCE
  wait_for 60 button_is "$1" "$2" || fail "the \"Играть\" button did not show the game's new state within 60 s"
}
at() { xdotool mousemove --window "$window" "$1" "$2"; }
# Clock values aside, two dumps are equal.
same_state() {
  cmp -s <(sed -E 's/"(frameStartTicks|frameTimeMs)":[^,]*/"\1":0/g' "$1") \
         <(sed -E 's/"(frameStartTicks|frameTimeMs)":[^,]*/"\1":0/g' "$2")
}

# --- the match ---------------------------------------------------------------
start match --final-dump "$out/window.json"
# The setup panel shows over the paused start; "Играть" starts the match,
# and its recording with it.
paused=$(play_button)
at 280 22; xdotool click 1                  # "Играть"
# A click made while a loaded machine is still starting the game can be lost
# before the game reads its window; one more click, long after, is no toggle.
if ! wait_for 15 button_is changed "$paused"; then at 280 22; xdotool click 1; fi
wait_button changed "$paused"
recorded() { ls "$replays"/*.dedaru-replay >/dev/null 2>&1; }
wait_for 60 recorded
recording=$(ls "$replays"/*.dedaru-replay 2>/dev/null | head -1)
[ -n "$recording" ] || fail "no recording in $replays"
sleep 0.5; at 400 300; xdotool click 1      # the turn-start click (after the banner's lock)
sleep 0.3; at 430 300; xdotool click 1      # a walk to the right
sleep 0.4; xdotool key space                # a jump
sleep 0.4; at 500 250; xdotool mousedown 3  # a shot
sleep 0.4; xdotool mouseup 3
sleep 0.4; xdotool key Escape               # pause ...
# A paused game reads no keys: a second Esc, long after, is no toggle either.
if ! wait_for 15 button_is same "$paused"; then xdotool key Escape; fi
wait_button same "$paused"
at 280 22; xdotool click 1                  # ... and play on
# As at the start: on a loaded machine one more click, long after, is no toggle.
if ! wait_for 15 button_is changed "$paused"; then at 280 22; xdotool click 1; fi
wait_button changed "$paused"
sleep 0.3; at 316 570; sleep 0.2; xdotool click 1  # the panel's pass-turn button
sleep 0.3; at 275 345; sleep 0.2; xdotool click 1  # "Да"
sleep 0.6; at 400 300; xdotool click 1      # the next side's turn-start click
sleep 0.4; xdotool key Return               # that side ends its turn
sleep 0.4
"$closer" "$window" || fail "could not send the close request"
finish match 60
[ -s "$out/window.json" ] || fail "the game wrote no final dump"
for line in ' click 3$' ' key 57 down$' ' button right down$' ' key 1 down$' ' key 28 down$' ' close$'; do
  grep -q -- "$line" "$recording" || fail "the recording lacks a line like \"$line\""
done
last=$(awk '!/^#/ { print $1 }' "$recording" | tail -1)

# --- headless ------------------------------------------------------------------
timeout 120 "$sim" --dir "$run_dir" --input "$recording" --final-dump "$out/sim.json" >"$out/sim.log" 2>&1 ||
  fail "the simulator refused the recording"
same_state "$out/window.json" "$out/sim.json" || fail "the headless replay ended in another state"

# --- the window, at 4x -----------------------------------------------------------
start replay --replay "$recording" --final-dump "$out/replay.json"
at 400 300
xdotool key equal key equal  # + twice: 2x, 4x
# At the recorded match's end "Повтор окончен" offers "Ещё раз" and "Выход" (Esc).
wait_for 120 grep -q 'the replay is over' "$out/replay.log"
grep -q 'the replay is over' "$out/replay.log" || fail "the window replay did not reach its end"
xdotool key Escape
finish replay 60
same_state "$out/window.json" "$out/replay.json" || fail "the window replay ended in another state"
ls "$replays" | grep -qv "^$(basename "$recording")$" && fail "watching a recording recorded a new match"

# --- pictures of the window replay and of the simulator ---------------------------
# A cut ends at the last pass it names, so each is cut at a pass of an event:
# one in the shot's flight, one near the end.
event_from() { awk -v from="$1" '!/^#/ && $1 >= from { print $1; exit }' "$recording"; }
shot=$(event_from "$(awk '/ button right down$/ { print $1 + 6; exit }' "$recording")")
late=$(event_from $((last - 30)))
for pass in "$shot" "$late"; do
  cut="$out/cut-$pass.dedaru-replay"
  awk -v p="$pass" '/^#/ || $1 <= p' "$recording" >"$cut"
  start "cut-$pass" --replay "$cut"
  at 400 300
  xdotool key equal key equal
  wait_for 120 grep -q 'recording ends here' "$out/cut-$pass.log"
  grep -q 'recording ends here' "$out/cut-$pass.log" || fail "the replay cut at pass $pass did not reach its end"
  # The last frame is on the screen once two pictures in a row agree (the X
  # server may still be drawing it when the viewer says it has ended).
  before=
  steady() {
    import -window "$window" -crop 800x560+0+40 +repage "$out/window-$pass.png" || return 1
    local now
    now=$(md5sum <"$out/window-$pass.png")
    [ "$now" = "$before" ] && return 0
    before=$now
    return 1
  }
  wait_for 60 steady || fail "pass $pass: the window's picture did not hold still within 60 s"
  xdotool key Escape
  finish "cut-$pass" 60
  timeout 120 "$sim" --dir "$run_dir" --input "$cut" --screenshot "$out/sim-$pass" --shot-frames "$pass" \
    >"$out/sim-$pass.log" 2>&1 || fail "the simulator refused the recording cut at pass $pass"
  convert "$(printf '%s/sim-%s/frame_%06d.png' "$out" "$pass" "$pass")" -crop 800x560+0+40 +repage \
    "$out/sim-$pass.png" || fail "no simulator picture of pass $pass"
  differ=$(compare -metric AE "$out/window-$pass.png" "$out/sim-$pass.png" null: 2>&1)
  [ "${differ%% *}" = 0 ] || fail "pass $pass: the window replay and the simulator differ in $differ pixels"
done
echo "PASS: a $last-pass window match replays exactly: headless and in the window (final state), and in pictures at passes $shot and $late"
