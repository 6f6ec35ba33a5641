#!/bin/bash
# Runs the level editor on a private Xvfb display over a copy of the default
# level: waits for its window, places a block with a click, saves with Ctrl+S,
# closes the window through its close box and expects exit status 0 and the
# saved level one record longer, ending in the placed spawn block. Every wait
# is bounded; Xvfb is always stopped.
set -u
editor=$1 closer=$2 run_dir=$3 out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/level.txt

fail() { echo "FAIL: $*"; [ -f "$out/editor.log" ] && sed 's/^/editor: /' "$out/editor.log" | tail -20; exit 1; }

cp "$run_dir/Tur/1.txt" "$out/level.txt" || fail "no default level in $run_dir"
before=$(stat -c %s "$out/level.txt")

display=
for n in $(seq 161 220); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"

xvfb_pid= editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill -9 "$editor_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start on $display"

# In a sanitized build the X and GL libraries' own leaks at exit are not ours
# to judge (the headless tests check our leaks); memory errors still fail.
cd "$run_dir" || fail "no run folder $run_dir"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$editor" "$out/level.txt" >"$out/editor.log" 2>&1 &
editor_pid=$!

window=
for _ in $(seq 1 200); do
  window=$(xdotool search --name '^Dedaru\. [^ ]' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no editor window within 20 s"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"

# The palette starts on the spawn block; a click on the map places one, Ctrl+S saves.
xdotool mousemove --window "$window" 400 120
sleep 0.3
xdotool click 1
sleep 0.5
import -window root "$out/placed.png" || fail "no screenshot"
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %s "$out/level.txt")" != "$before" ] && break; sleep 0.1; done
after=$(stat -c %s "$out/level.txt")
[ "$after" = $((before + 16)) ] || fail "the saved level is $after bytes, not $before + 16"
last_type=$(od -An -t d4 -j $((after - 24)) -N 4 "$out/level.txt" | tr -d ' ')
[ "$last_type" = 9 ] || fail "the last record has type $last_type, not the spawn block 9"
ls "$out" | grep -q '\.part' && fail "a temporary file was left"
import -window root "$out/saved.png" || fail "no screenshot"

"$closer" "$window" || fail "could not send the close request"
for _ in $(seq 1 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end within 10 s of the close request"
wait "$editor_pid"
status=$?
editor_pid=
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS: editor window opened, a click placed a spawn block, Ctrl+S saved $after bytes, the close box ended it with status 0"
