#!/bin/bash
# Measures the game's real window under Xvfb (1024 x 768 x 24, dummy audio, the
# default level) and prints one line: CPU of the whole process (every thread)
# over SECONDS paused and SECONDS running a match, the presented frame rate and
# late frames, the time from exec to the first drawn scene, and the peak memory
# (VmHWM). Each figure is min/median/max over RUNS runs, and the machine's load
# average is printed with it, since other work on the machine moves the figures.
#
#   sh scripts/measure-window.sh [BUILD-DIR [RUNS [SECONDS]]]   (default: build 3 15)
#
# The game's environment passes through, so SDL_FRAMEBUFFER_ACCELERATION=1
# measures the GPU renderer path. Needs Xvfb, xdotool and the window probe the
# build makes (dedaru-window-probe, with libxdamage).
# Arrays below need bash; under sh this re-runs the script with bash.
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
set -u
build=${1:-build}
runs=${2:-3}
seconds=${3:-15}
cd "$(dirname "$0")/.." || exit 1
run_dir=$(cd "$build" 2>/dev/null && pwd) || { echo "no build folder $build" >&2; exit 1; }
probe=$run_dir/dedaru-window-probe
game=$run_dir/dedaru
[ -x "$probe" ] && [ -x "$game" ] || { echo "build $build first (dedaru, dedaru-window-probe)" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool" >&2; exit 1; }

xvfb_pid= game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  game_pid= xvfb_pid=
}
trap cleanup EXIT

# min/median/max of the numbers given.
stats() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%s/%s/%s", v[1], v[int((NR+1)/2)], v[NR]}'; }
field() { printf '%s\n' "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

load_before=$(cut -d' ' -f1 /proc/loadavg)
running=() fps=() late=() paused=() pausedGame=() first=() hwm=()
for run in $(seq 1 "$runs"); do
  display=
  for n in $(seq 20 90); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
  Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for _ in $(seq 1 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

  # The pointer rests outside the window while the scene is timed.
  xdotool mousemove 1020 760
  read -r game_pid window seconds_to_scene < <(cd "$run_dir" && SDL_AUDIODRIVER=dummy "$probe" launch "$game")
  [ "${window:-0}" != 0 ] || { echo "run $run: the window never showed a drawn scene" >&2; exit 1; }
  sleep 1
  paused_line=$("$probe" watch "$game_pid" "$window" "$seconds")
  xdotool mousemove --window "$window" 280 22 click 1  # "Играть"
  sleep 1
  running_line=$("$probe" watch "$game_pid" "$window" "$seconds")
  peak=$(awk '/^VmHWM:/ {printf "%.0f", $2 / 1024}' "/proc/$game_pid/status")
  kill -TERM "$game_pid" 2>/dev/null  # SDL turns it into the close request
  for _ in $(seq 1 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  cleanup

  first+=("$seconds_to_scene") hwm+=("$peak")
  paused+=("$(field "$paused_line" cpu)") pausedGame+=("$(field "$paused_line" game)")
  running+=("$(field "$running_line" cpu)") fps+=("$(field "$running_line" fps)") late+=("$(field "$running_line" late)")
  echo "run $run: first scene ${seconds_to_scene} s, paused $paused_line, running $running_line, VmHWM $peak MiB" >&2
done
load_after=$(cut -d' ' -f1 /proc/loadavg)

echo "window: running $(stats "${running[@]}") % of a core at $(stats "${fps[@]}") fps" \
  "(late frames $(stats "${late[@]}")), paused $(stats "${paused[@]}") %" \
  "(game thread $(stats "${pausedGame[@]}") %, the rest the music)," \
  "exec to first drawn scene $(stats "${first[@]}") s, VmHWM $(stats "${hwm[@]}") MiB" \
  "[min/median/max of $runs runs of ${seconds} s; load average $load_before -> $load_after on $(nproc) cores]"
