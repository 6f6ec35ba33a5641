#!/bin/bash
# The game as a new player meets it, in a real window under Xvfb: the setup
# panel shows; side 1 is renamed by typing; Left takes the player's own
# level (the last in the list), keys 1, 2 and 3 give every side to the
# strong computer, Enter plays; the match
# runs to the results panel; Enter there is "Ещё раз", which starts the next
# match; the close box ends the game with status 0. The recordings and the
# settings file say what happened. Screenshots of the setup and the results
# are kept in the output folder.
set -u
game=$1 closer=$2 run_dir=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
rm -rf "$out"
mkdir -p "$out/home/.local/share/dedaru/levels"
export HOME="$out/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
replays="$HOME/.local/share/dedaru/replays"
cp "$run_dir/fixtures/three_sides.txt" "$HOME/.local/share/dedaru/levels/yard.txt" || { echo "FAIL: no fixture level"; exit 1; }

fail() {
  echo "FAIL: $*"
  [ -f "$out/game.log" ] && sed 's/^/game: /' "$out/game.log" | tail -20
  exit 1
}
game_pid=
stop_game() { [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; }
session_cleanup_hook=stop_game

start_xvfb "$out/xvfb.log" || fail "Xvfb did not start"
cd "$run_dir" || fail "no run folder $run_dir"
export SDL_AUDIODRIVER=dummy
if ldd "$game" 2>/dev/null | grep -q libasan; then export LP_NUM_THREADS=0; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_system_leaks.supp"

"$game" >"$out/game.log" 2>&1 &
game_pid=$!
alive() { kill -0 "$game_pid" 2>/dev/null; }
window=
find_window() {
  alive || return 0
  window=$(xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1)
  [ -n "$window" ] && viewable "$window"
}
wait_for 60 find_window
alive || fail "the game ended before its window appeared"
[ -n "$window" ] || fail "no window within 60 s"
read_geometry "$window"
wait_for 60 screen_pixel_is $((X + 20)) $((Y + 18)) "212,208,200" || fail "no buttons drawn within 60 s"
# The setup panel's frame (its edge colour) over the paused start.
panel_shown() { screen_pixel_is $((X + 139)) $((Y + 200)) "120,150,200"; }
wait_for 60 panel_shown || fail "no setup panel within 60 s"
import -window root "$out/setup.png" || fail "no screenshot"

press() { xdotool windowfocus --sync "$window" key "$1"; sleep 0.3; }
# Side 1 renamed on a Russian keyboard layout, as its player would type it.
xdotool mousemove --window "$window" 200 203 click 1
sleep 0.3
setxkbmap -layout ru
xdotool windowfocus --sync "$window" type --delay 80 'Волки'
press Return      # the name is done
press Left        # the last level in the list: the player's own
for side in 1 2 3; do press "$side"; done
sleep 0.5
import -window root "$out/setup-chosen.png" || fail "no screenshot"
cmp -s "$out/setup.png" "$out/setup-chosen.png" && fail "the keys changed nothing on the setup panel"
press Return

recorded() { ls "$replays"/*.dedaru-replay >/dev/null 2>&1; }
wait_for 60 recorded || fail "no recording after Enter"
first=$(ls "$replays"/*.dedaru-replay | head -1)
grep -q "^# level-file .*/yard.txt$" "$first" || fail "the match was not played on the chosen level"
grep -qx "# side-name 1 Волки" "$first" || fail "the side's name typed on the setup panel is not the match's"
# The match is over when its recording names the winner; the results follow.
won() { grep -q '^# winner ' "$first"; }
wait_for 120 won || fail "the computer sides did not finish the match within 120 s"
sleep 1
import -window root "$out/results.png" || fail "no screenshot"
alive || fail "the game ended at the results"

press Return      # "Ещё раз"
second() { [ "$(ls "$replays"/*.dedaru-replay 2>/dev/null | wc -l)" -ge 2 ]; }
wait_for 60 second || fail "\"Ещё раз\" started no new match"
seed_of() { awk '/^# seed / { print $3 }' "$1"; }
next=$(ls "$replays"/*.dedaru-replay | grep -v "^$first$" | head -1)
[ "$(seed_of "$first")" != "$(seed_of "$next")" ] || fail "the rematch played the same seed"

"$closer" "$window" || fail "could not send the close request"
ended() { ! alive; }
wait_for 30 ended || fail "the game did not end within 30 s of the close request"
wait "$game_pid"
status=$?
game_pid=
[ "$status" = 0 ] || fail "exit status $status"
settings="$HOME/.config/dedaru/settings.conf"
grep -q '^side-1 = computer-strong$' "$settings" || fail "the settings did not keep the last setup"
grep -q '^level = .*/yard.txt$' "$settings" || fail "the settings did not keep the level"
echo "PASS: setup by keys, a computer match on the player's level to its results, a rematch with a new seed, closed with status 0"
