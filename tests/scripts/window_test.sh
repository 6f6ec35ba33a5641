#!/bin/bash
# Runs the game on a private Xvfb display: waits for the window "Dedaru.",
# clicks "Играть", takes screenshots, closes the window through its close box
# and expects exit status 0. Every wait is bounded; Xvfb is always stopped.
set -u
game=$1 closer=$2 run_dir=$3 out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

fail() { echo "FAIL: $*"; [ -f "$out/game.log" ] && sed 's/^/game: /' "$out/game.log" | tail -20; exit 1; }

# Without any display the game says so and ends instead of waiting for
# clicks in an invisible window.
cd "$run_dir" || fail "no run folder $run_dir"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$out/nodisplay.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "without a display the game ended with status $status"
grep -q "Can't open the sprite system" "$out/nodisplay.log" || fail "without a display no error was shown"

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

# A silent audio driver: the mixer still runs in the audio thread. A sanitized
# build checks for leaks at exit, and a leak fails the exit status. Two system
# libraries keep memory to the end of every process: the D-Bus connection SDL
# opens (suppressed by name) and the worker threads of Mesa's software
# rasteriser (whose stacks cannot be unwound to be named: it runs single-threaded).
cd "$run_dir" || fail "no run folder $run_dir"
here=$(cd "$(dirname "$0")" && pwd)
if ldd "$game" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp" \
  "$game" >"$out/game.log" 2>&1 &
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

# "Настройки" opens the file window; its close box only ends that wait.
xdotool mousemove --window "$window" 60 22 click 1
files=
for _ in $(seq 1 50); do
  files=$(xwininfo -root -children 2>/dev/null | awk '/"Сохранить файл"/ {print $1; exit}')
  [ -n "$files" ] && break
  sleep 0.1
done
[ -n "$files" ] || fail "no window \"Сохранить файл\" after \"Настройки\""
"$closer" "$files" || fail "could not close the file window"
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "closing the file window ended the game"
# Its close box also took the file window away: no stale window is left whose
# next close request could end the match.
xwininfo -root -children 2>/dev/null | grep -q '"Сохранить файл"' && fail "the file window stayed open after its close box"

# Stretched to 1000 x 750: the surface and its buttons scale by 1.25, and
# clicks land in surface coordinates.
xdotool windowsize "$window" 1000 750
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 750 ] || fail "window did not take 1000x750 (${WIDTH}x${HEIGHT})"
import -window root "$out/paused.png" || fail "no screenshot"
xdotool mousemove --window "$window" 350 27 click 1  # "Играть" at (280, 22) of the surface
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after \"Играть\""
import -window root "$out/playing.png" || fail "no screenshot"

# The "Играть" button changed (disabled while the game runs).
crop="120x26+$((X + 291))+$((Y + 15))"
changed=$(compare -metric AE <(convert "$out/paused.png" -crop "$crop" png:-) \
                             <(convert "$out/playing.png" -crop "$crop" png:-) null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "\"Играть\" looks the same after the click"
# A button face pixel inside "Настройки".
pixel() {
  convert "$out/playing.png" -crop "1x1+$((X + $1))+$((Y + $2))" \
    -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
face=$(pixel 20 18)
[ "$face" = "212,208,200" ] || fail "button face is $face"

# F11 fills the screen, keeping the surface's shape (1024 x 768 is 4:3, so
# the picture fills it); Alt+Enter brings the window back and ends no turn.
xdotool windowfocus --sync "$window" key F11
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "F11 gave ${WIDTH}x${HEIGHT}, not the whole 1024x768 screen"
import -window root "$out/fullscreen.png" || fail "no screenshot"
xdotool key alt+Return
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 750 ] || fail "Alt+Enter left the window at ${WIDTH}x${HEIGHT}, not 1000x750"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after leaving fullscreen"

"$closer" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of the close request"
wait "$game_pid"
status=$?
game_pid=
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS: no display refused; window opened, file window closed, stretched \"Играть\" resumed, F11 and Alt+Enter switched fullscreen, close box ended the game with status 0"
