#!/bin/bash
# Runs the level editor on a private Xvfb display over a copy of the default
# level: waits for its window, places a block with a click, saves with Ctrl+S,
# closes the window through its close box and expects exit status 0 and the
# saved level one record longer, ending in the placed spawn block. Every step
# waits for what it needs to see (the window, its first picture, the click's
# mark, the saved file, the exit) within a bound; Xvfb is always stopped.
set -u
editor=$1 closer=$2 run_dir=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

editor_pid=
keep_results() {
  [ -n "$editor_pid" ] && kill -9 "$editor_pid" 2>/dev/null
  # Screenshots and logs of this run, for a look after it.
  mkdir -p "$out" && rm -f "$out"/*.png "$out"/*.log "$out"/level.txt
  cp "$work"/*.png "$work"/*.log "$work"/level.txt "$out"/ 2>/dev/null
}
session_cleanup_hook=keep_results

fail() { echo "FAIL: $*"; [ -f "$work/editor.log" ] && sed 's/^/editor: /' "$work/editor.log" | tail -20; exit 1; }

level="$work/level.txt"
cp "$run_dir/Tur/1.txt" "$level" || fail "no default level in $run_dir"
before=$(stat -c %s "$level")

start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"

# A sanitized build checks the editor for leaks at exit, and a leak fails the
# exit status. As in window_test.sh: the D-Bus connection SDL keeps to the end
# of the process is suppressed by name, and Mesa's software rasteriser runs
# single-threaded (its worker threads' stacks cannot be unwound to be named).
cd "$run_dir" || fail "no run folder $run_dir"
if ldd "$editor" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
# LANGUAGE=ru: the Russian texts the test looks for, whatever the desktop's language.
LANGUAGE=ru ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp" \
  "$editor" "$level" >"$work/editor.log" 2>&1 &
editor_pid=$!

window=
find_window() {
  kill -0 "$editor_pid" 2>/dev/null || return 0
  window=$(xdotool search --name '^Dedaru\. [^ ]' 2>/dev/null | head -1)
  [ -n "$window" ] && viewable "$window"
}
wait_for 60 find_window
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended before its window appeared"
[ -n "$window" ] && viewable "$window" || fail "no editor window within 60 s"
read_geometry "$window"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"

# The editor has drawn a frame once its top bar shows, clear of the readout.
wait_for 60 screen_pixel_is $((X + 2)) $((Y + 2)) "34,38,52" || fail "the editor drew no frame within 60 s"

# The palette starts on the spawn block; a click on the map places one. Its
# mark is the status line saying the level changed: only then can Ctrl+S
# follow, as the editor reads keys before the mouse within one frame.
xdotool mousemove --window "$window" 400 120
status_line="690x12+$X+$((Y + 600 - 40 + 1))"
import -window root "$work/before.png" || fail "no screenshot"
xdotool click 1
wait_for 60 crop_differs "$work/before.png" "$status_line" || fail "the click left no mark within 60 s"
import -window root "$work/placed.png" || fail "no screenshot"

# Ctrl stays down until the file is saved: a frame that saw S without Ctrl
# would only move along the palette.
xdotool keydown ctrl
xdotool keydown s
saved() { [ "$(stat -c %s "$level")" != "$before" ]; }
wait_for 60 saved
xdotool keyup s
xdotool keyup ctrl
after=$(stat -c %s "$level")
[ "$after" = $((before + 16)) ] || fail "the saved level is $after bytes, not $before + 16"
last_type=$(od -An -t d4 -j $((after - 24)) -N 4 "$level" | tr -d ' ')
[ "$last_type" = 9 ] || fail "the last record has type $last_type, not the spawn block 9"
ls "$work" | grep -q '\.part' && fail "a temporary file was left"
import -window root "$work/saved.png" || fail "no screenshot"

"$closer" "$window" || fail "could not send the close request"
editor_ended() { ! kill -0 "$editor_pid" 2>/dev/null; }
wait_for 30 editor_ended || fail "the editor did not end within 30 s of the close request"
wait "$editor_pid"
status=$?
editor_pid=
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS: editor window opened, a click placed a spawn block, Ctrl+S saved $after bytes, the close box ended it with status 0"
