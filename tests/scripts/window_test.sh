#!/bin/bash
# Runs the game on a private Xvfb display: waits for the window "Dedaru.",
# clicks "Играть", takes screenshots, closes the window through its close box
# and expects exit status 0. Every wait is bounded; Xvfb is always stopped.
set -u
game=$1 closer=$2 run_dir=$3 out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

fail() { echo "FAIL: $*"; [ -f "$out/game.log" ] && sed 's/^/game: /' "$out/game.log" | tail -20; exit 1; }

display=
for n in $(seq 97 160); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"

xvfb_pid= game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start on $display"

# A silent audio driver: the mixer still runs in the audio thread.
cd "$run_dir" || fail "no run folder $run_dir"
SDL_AUDIODRIVER=dummy "$game" >"$out/game.log" 2>&1 &
game_pid=$!

window=
for _ in $(seq 1 200); do
  window=$(xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window \"Dedaru.\" within 20 s"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"

import -window root "$out/paused.png" || fail "no screenshot"
xdotool mousemove --window "$window" 280 22 click 1
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after \"Играть\""
import -window root "$out/playing.png" || fail "no screenshot"

# The "Играть" button changed (disabled while the game runs).
crop="98x23+$((X + 231))+$((Y + 11))"
changed=$(compare -metric AE <(convert "$out/paused.png" -crop "$crop" png:-) \
                             <(convert "$out/playing.png" -crop "$crop" png:-) null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "\"Играть\" looks the same after the click"
# A button face pixel inside "Настройки".
face=$(convert "$out/playing.png" -crop "1x1+$((X + 14))+$((Y + 14))" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$face" = "212,208,200" ] || fail "button face is $face"

"$closer" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of the close request"
wait "$game_pid"
status=$?
game_pid=
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS: window opened, \"Играть\" resumed, close box ended the game with status 0"
