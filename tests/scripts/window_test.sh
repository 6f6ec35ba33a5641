#!/bin/bash
# Runs the game on a private Xvfb display: waits for the window "Dedaru.",
# clicks "Играть", takes screenshots, closes the window through its close box
# and expects exit status 0. Every step waits for what it needs to see (the
# window, its buttons, a window size, a changed picture, the exit) within a
# bound; Xvfb is always stopped.
set -u
game=$1 closer=$2 run_dir=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

game_pid=
keep_results() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  # Screenshots and logs of this run, for a look after it.
  mkdir -p "$out" && rm -f "$out"/*.png "$out"/*.log
  cp "$work"/*.png "$work"/*.log "$out"/ 2>/dev/null
}
session_cleanup_hook=keep_results

fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/game: /' "$work/game.log" | tail -20; exit 1; }

# Without any display the game says so and ends instead of waiting for
# clicks in an invisible window.
cd "$run_dir" || fail "no run folder $run_dir"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 60 "$game" >"$work/nodisplay.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "without a display the game ended with status $status"
grep -q "Can't open the sprite system" "$work/nodisplay.log" || fail "without a display no error was shown"

start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"

# A silent audio driver: the mixer still runs in the audio thread. A sanitized
# build checks for leaks at exit, and a leak fails the exit status. Two system
# libraries keep memory to the end of every process: the D-Bus connection SDL
# opens (suppressed by name) and the worker threads of Mesa's software
# rasteriser (whose stacks cannot be unwound to be named: it runs single-threaded).
if ldd "$game" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
# LANGUAGE=ru: the Russian texts the test looks for, whatever the desktop's language.
LANGUAGE=ru SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp" \
  "$game" >"$work/game.log" 2>&1 &
game_pid=$!
game_alive() { kill -0 "$game_pid" 2>/dev/null; }

window=
find_window() {
  game_alive || return 0
  window=$(xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1)
  [ -n "$window" ] && viewable "$window"
}
wait_for 60 find_window
game_alive || fail "the game ended before its window appeared"
[ -n "$window" ] && viewable "$window" || fail "no window \"Dedaru.\" within 60 s"
read_geometry "$window"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"

# The buttons are there once the face of "Настройки" shows.
face_colour="212,208,200"
wait_for 60 screen_pixel_is $((X + 20)) $((Y + 18)) "$face_colour" || fail "no buttons drawn within 60 s"

# "Настройки" opens the file window; its close box only ends that wait.
xdotool mousemove --window "$window" 60 22 click 1
files=
find_files() {
  files=$(xwininfo -root -children 2>/dev/null | awk '/"Сохранить файл"/ {print $1; exit}')
  [ -n "$files" ]
}
wait_for 60 find_files || fail "no window \"Сохранить файл\" after \"Настройки\""
"$closer" "$files" || fail "could not close the file window"
files_gone() { game_alive || return 0; ! xwininfo -root -children 2>/dev/null | grep -q '"Сохранить файл"'; }
wait_for 30 files_gone
game_alive || fail "closing the file window ended the game"
# Its close box also took the file window away: no stale window is left whose
# next close request could end the match.
xwininfo -root -children 2>/dev/null | grep -q '"Сохранить файл"' && fail "the file window stayed open after its close box"

# Stretched to 1000 x 750: the surface and its buttons scale by 1.25, and
# clicks land in surface coordinates.
xdotool windowsize "$window" 1000 750
wait_for 30 geometry_is "$window" 1000 750
read_geometry "$window"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 750 ] || fail "window did not take 1000x750 (${WIDTH}x${HEIGHT})"
crop="120x26+$((X + 291))+$((Y + 15))"
# The stretched picture has settled once "Играть" looks the same in two
# screenshots in a row.
import -window root "$work/paused.png" || fail "no screenshot"
settled() {
  sleep 0.3
  if crop_differs "$work/paused.png" "$crop"; then
    mv "$work/.probe.png" "$work/paused.png"
    return 1
  fi
}
wait_for 30 settled || fail "the stretched picture did not settle within 30 s"
xdotool mousemove --window "$window" 350 27 click 1  # "Играть" at (280, 22) of the surface
# The "Играть" button changed (disabled while the game runs).
wait_for 60 crop_differs "$work/paused.png" "$crop"
game_alive || fail "the game ended after \"Играть\""
import -window root "$work/playing.png" || fail "no screenshot"

changed=$(compare -metric AE <(convert "$work/paused.png" -crop "$crop" png:-) \
                             <(convert "$work/playing.png" -crop "$crop" png:-) null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "\"Играть\" looks the same after the click"
# A button face pixel inside "Настройки".
face=$(pixel_of "$work/playing.png" $((X + 20)) $((Y + 18)))
[ "$face" = "$face_colour" ] || fail "button face is $face"

# The stretched picture keeps up with the game: the pointer it draws follows
# the mouse from frame to frame.
moved() {  # two screenshots with the pointer at two places must differ
  xdotool mousemove "$1" "$2"; sleep 0.5; import -window root "$work/$5-a.png" || fail "no screenshot"
  xdotool mousemove "$3" "$4"; sleep 0.5; import -window root "$work/$5-b.png" || fail "no screenshot"
  local diff
  diff=$(compare -metric AE "$work/$5-a.png" "$work/$5-b.png" null: 2>&1)
  [ "${diff%% *}" != 0 ] || fail "$5: the picture did not change while the pointer moved"
}
moved $((X + 300)) $((Y + 300)) $((X + 600)) $((Y + 400)) stretched

# F11 fills the screen, keeping the surface's shape (1024 x 768 is 4:3, so
# the picture fills it); Alt+Enter brings the window back and ends no turn.
xdotool windowfocus --sync "$window" key F11
wait_for 30 geometry_is "$window" 1024 768
read_geometry "$window"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "F11 gave ${WIDTH}x${HEIGHT}, not the whole 1024x768 screen"
import -window root "$work/fullscreen.png" || fail "no screenshot"
moved 300 300 700 500 fullscreen
xdotool key alt+Return
wait_for 30 geometry_is "$window" 1000 750
read_geometry "$window"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 750 ] || fail "Alt+Enter left the window at ${WIDTH}x${HEIGHT}, not 1000x750"
game_alive || fail "the game ended after leaving fullscreen"

"$closer" "$window" || fail "could not send the close request"
game_ended() { ! game_alive; }
wait_for 30 game_ended || fail "the game did not end within 30 s of the close request"
wait "$game_pid"
status=$?
game_pid=
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS: no display refused; window opened, file window closed, stretched \"Играть\" resumed, F11 and Alt+Enter switched fullscreen, close box ended the game with status 0"
