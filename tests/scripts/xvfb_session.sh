# Shared by the real-window test scripts (sourced, bash): a private work
# folder, a private Xvfb on a display number the server takes for itself, and
# waits for conditions that give up after a bounded time instead of sleeping.
#
# The server takes its display's lock file atomically and the test checks the
# lock names its own server, so two tests starting at the same moment, on this
# machine or from other build trees, never end up on one display.
#
# Sets: work (a fresh folder, removed at exit), DISPLAY, xvfb_pid.
# The caller's own cleanup goes into session_cleanup_hook.

session_cleanup_hook=:
xvfb_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-window-XXXXXX") || { echo "FAIL: no private work folder"; exit 1; }

session_cleanup() {
  $session_cleanup_hook
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap session_cleanup EXIT
# A test's time limit or an interrupt still stops the server and its clients.
trap 'exit 1' TERM INT HUP

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails once SECONDS have passed without success.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# start_xvfb LOG [EXTRA-OPTION...]: starts Xvfb on a free display, waits until
# it accepts clients and exports DISPLAY. The server takes the display's lock
# file atomically and refuses a display another server holds; a display is
# ours only once its lock names our server, else the next one is tried. The
# numbers lie above those other tools and people pick by hand.
start_xvfb() {
  local log=$1
  shift
  local n tries lock
  for tries in $(seq 1 40); do
    n=$((300 + RANDOM % 600))
    lock="/tmp/.X$n-lock"
    [ -e "$lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # -noreset: the server keeps running when its last client leaves. Without
    # it every short-lived probe (xdotool, import) that disconnects resets the
    # server, and a game connecting during that reset finds no display.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" >>"$log" 2>&1 &
    xvfb_pid=$!
    # Ours: the lock holds our server's process id; lost: our server ended.
    locked_by_us() { [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$xvfb_pid" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
    wait_for 30 locked_by_us
    if kill -0 "$xvfb_pid" 2>/dev/null && [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$xvfb_pid" ]; then
      export DISPLAY=":$n"
      echo "display $DISPLAY (attempt $tries)" >>"$log"
      server_up() { xdotool getmouselocation >/dev/null 2>&1 || ! kill -0 "$xvfb_pid" 2>/dev/null; }
      wait_for 30 server_up
      kill -0 "$xvfb_pid" 2>/dev/null && xdotool getmouselocation >/dev/null 2>&1 && return 0
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  done
  return 1
}

# The geometry of WINDOW as X, Y, WIDTH and HEIGHT (xdotool's shell form).
read_geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# geometry_is WINDOW W H: the window has that size now.
geometry_is() {
  read_geometry "$1" && [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]
}

# viewable WINDOW: the window is mapped and on the screen.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# pixel_of PNG X Y: "r,g,b" of one pixel of a screenshot.
pixel_of() {
  convert "$1" -crop "1x1+$2+$3" -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# screen_pixel_is X Y R,G,B: the screen shows that colour at (X, Y) now.
screen_pixel_is() {
  import -window root "$work/.probe.png" 2>/dev/null && [ "$(pixel_of "$work/.probe.png" "$1" "$2")" = "$3" ]
}

# crop_differs PNG GEOMETRY: the screen now differs from PNG inside the crop
# GEOMETRY (WxH+X+Y of the screen).
crop_differs() {
  import -window root "$work/.probe.png" 2>/dev/null || return 1
  convert "$1" -crop "$2" +repage "$work/.crop-then.png" && convert "$work/.probe.png" -crop "$2" +repage "$work/.crop-now.png" ||
    return 1
  local changed
  changed=$(compare -metric AE "$work/.crop-then.png" "$work/.crop-now.png" null: 2>&1)
  [ "${changed%% *}" != 0 ]
}
