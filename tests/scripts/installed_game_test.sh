#!/bin/bash
# installed_game_test.sh ROOT CLOSER: the game as unpacked from its Debian
# package into ROOT (dpkg -x) runs where it stands. From a folder that holds
# no game files, every program answers --version, the simulator plays on the
# unpacked game folder, and the game started the way its menu entry starts it
# opens its window under a private Xvfb, plays, records the match on the
# level of ROOT/usr/share/games/dedaru, and ends with status 0 at the close box.
set -u
root=$(cd "$1" && pwd) closer=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"

game_pid=
stop_game() { [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; }
session_cleanup_hook=stop_game
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/game: /' "$work/game.log" | tail -20; exit 1; }

root=${root%/}
folder="$root/usr/share/games/dedaru"
mkdir -p "$work/elsewhere" "$work/data" "$work/config" "$work/home"
cd "$work/elsewhere" || fail "no scratch folder"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy

for program in dedaru dedaru-editor dedaru-levelc dedaru-sim dedaru-server; do
  [ -x "$root/usr/games/$program" ] || fail "the package has no /usr/games/$program"
  "$root/usr/games/$program" --version | grep -q "^$program " || fail "$program --version"
  [ -f "$root/usr/share/man/man6/$program.6.gz" ] || fail "no manual page $program(6)"
done
for file in applications/org.dedaru.Dedaru.desktop applications/org.dedaru.Dedaru.Editor.desktop \
  metainfo/org.dedaru.Dedaru.metainfo.xml icons/hicolor/48x48/apps/dedaru.png icons/hicolor/scalable/apps/dedaru.svg \
  doc/dedaru/copyright; do
  [ -f "$root/usr/share/$file" ] || fail "the package has no /usr/share/$file"
done

# The English catalogue is found beside the unpacked programs too.
[ -f "$root/usr/share/locale/en/LC_MESSAGES/dedaru.mo" ] || fail "the package has no English catalogue"
"$root/usr/games/dedaru-sim" --language en --frames 1 >"$work/english.log" 2>&1 || fail "the simulator in English failed"
grep -q "catalogue" "$work/english.log" && fail "the unpacked simulator did not find its catalogue: $(cat "$work/english.log")"

# The simulator finds the unpacked game folder by itself.
"$root/usr/games/dedaru-sim" --play --frames 5 --final-dump "$work/sim.json" >"$work/sim.log" 2>&1 ||
  fail "the unpacked simulator failed: $(tail -3 "$work/sim.log")"
grep -q '"world"' "$work/sim.json" || fail "the simulator wrote no state"

# The menu entry's command, with the unpacked programs' folder on the PATH as
# /usr/games is on a Debian desktop's.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.dedaru.Dedaru.desktop" | sed 's/ *%[fFuU]//g')
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
PATH="$root/usr/games:$PATH" $exec_line >"$work/game.log" 2>&1 &
game_pid=$!
game_alive() { kill -0 "$game_pid" 2>/dev/null; }
window=
find_window() {
  game_alive || return 0
  window=$(xdotool search --name '^Dedaru\.$' 2>/dev/null | head -1)
  [ -n "$window" ] && viewable "$window"
}
wait_for 60 find_window
game_alive || fail "the unpacked game ended before its window appeared"
[ -n "$window" ] || fail "no window \"Dedaru.\" within 60 s"
xdotool mousemove --window "$window" 280 22 click 1  # "Играть"
recording=
recorded() {
  recording=$(ls "$work/data/dedaru/replays/"*.dedaru-replay 2>/dev/null | head -1)
  [ -n "$recording" ] && grep -q '^# level-file ' "$recording"
}
wait_for 60 recorded || fail "no match recording within 60 s"
grep -qx "# level-file $folder/Tur/1.txt" "$recording" ||
  fail "the game played $(sed -n 's/^# level-file //p' "$recording"), not the unpacked $folder/Tur/1.txt"
import -window root "$work/installed.png" 2>/dev/null
"$closer" "$window" || fail "could not send the close request"
game_ended() { ! game_alive; }
wait_for 30 game_ended || fail "the game did not end within 30 s of the close request"
wait "$game_pid"
status=$?
game_pid=
[ "$status" = 0 ] || fail "the unpacked game ended with status $status"
echo "PASS: the unpacked programs answer --version; the simulator and the game started from its menu entry found $folder"
