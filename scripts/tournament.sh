#!/bin/sh
# The computer opponents' tournament: on the default level and on the canyon
# and towers levels, three series of ten matches each, played headless by the
# simulator with seeds 1..10:
#   bots     three strong bots: every match ends (a winner or a draw) within 60 turns;
#   walkers  one strong bot (on side 1, 2 or 3 in turn) against two sides that
#            only walk at random: the bot wins at least 9 of 10;
#   easy     one strong bot, one easy bot and a walker, the sides turned through
#            every order: the strong bot wins at least 7 of 10.
# Every match also checks that no bot repeats a refused command, sits out a
# turn that offered a shot, or loses its unit in its own turn.
# Prints one Markdown table row per match and a summary; exits 1 when a
# figure falls short.
#
# Usage: sh scripts/tournament.sh [BUILD_DIR] [JOBS]   (default: build, 4)
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
jobs=${2:-4}
sim="$build/dedaru-sim"
[ -x "$sim" ] || { echo "tournament: no simulator at $sim (build first)" >&2; exit 2; }

# The players of match $2 of series $1, as --bots options, then the strong side.
players() {
  case $1 in
    bots) echo "--bots 1,2,3|0" ;;
    walkers)
      case $(( ($2 - 1) % 3 )) in
        0) echo "--bots 1 --bots 2,3:walker|1" ;;
        1) echo "--bots 2 --bots 1,3:walker|2" ;;
        2) echo "--bots 3 --bots 1,2:walker|3" ;;
      esac ;;
    easy)
      case $(( ($2 - 1) % 6 )) in
        0) echo "--bots 1 --bots 2:easy --bots 3:walker|1" ;;
        1) echo "--bots 2 --bots 1:easy --bots 3:walker|2" ;;
        2) echo "--bots 3 --bots 1:easy --bots 2:walker|3" ;;
        3) echo "--bots 1 --bots 3:easy --bots 2:walker|1" ;;
        4) echo "--bots 2 --bots 3:easy --bots 1:walker|2" ;;
        5) echo "--bots 3 --bots 2:easy --bots 1:walker|3" ;;
      esac ;;
  esac
}

if [ "${3:-}" = --one ]; then
  # One match: $4 level, $5 series, $6 seed (the script runs itself for each).
  level=$4 series=$5 seed=$6
  entry=$(players "$series" "$seed")
  levelArg=""
  [ "$level" = default ] || levelArg="--level levels/$level.txt"
  # shellcheck disable=SC2086 # the options are words
  cd "$build" && exec "$sim" --play --seed "$seed" ${entry%|*} $levelArg --frames 200000 --end-when-won \
    --max-turns 60 --match-report "$7/$level-$series-$seed.json" >/dev/null 2>&1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-tournament-XXXXXX")
trap 'rm -rf "$work"' EXIT
levels="default canyon towers"
list="$work/matches"
: > "$list"
for level in $levels; do
  for series in bots walkers easy; do
    for seed in 1 2 3 4 5 6 7 8 9 10; do
      echo "$level $series $seed $work" >> "$list"
    done
  done
done

script=$(pwd)/scripts/tournament.sh
xargs -P "$jobs" -L 1 sh -c 'sh "$0" "$1" "$2" --one "$3" "$4" "$5" "$6" || echo "tournament: match $3 $4 $5 failed" >&2' \
  "$script" "$build" "$jobs" < "$list"

# The numbers of one field, one per side, joined by slashes.
perSide() { grep -o "\"$1\":[0-9-]*" "$2" | sed 's/.*://' | paste -sd/ -; }

echo "| level | series | seed | sides 1/2/3 | winner | turns | shots 1/2/3 | hits 1/2/3 |"
echo "|---|---|---|---|---|---|---|---|"
status=0
summary=""
for level in $levels; do
  for series in bots walkers easy; do
    wins=0 ended=0 clean=0
    for seed in 1 2 3 4 5 6 7 8 9 10; do
      report="$work/$level-$series-$seed.json"
      [ -s "$report" ] || { echo "| $level | $series | $seed | (no report) | | | | |"; status=1; continue; }
      entry=$(players "$series" "$seed")
      strong=${entry#*|}
      winner=$(grep -o '"winner":[0-9-]*' "$report" | sed 's/.*://')
      turns=$(grep -o '"turns":[0-9]*' "$report" | sed 's/.*://')
      who=$(grep -o '"player":"[a-z]*"' "$report" | sed 's/.*:"//; s/"//' | paste -sd/ -)
      shown=$winner
      [ "$winner" = 0 ] && shown="draw"
      [ "$winner" = -1 ] && shown="none"
      echo "| $level | $series | $seed | $who | $shown | $turns | $(perSide shots "$report") | $(perSide hits "$report") |"
      [ "$winner" -ge 0 ] && [ "$turns" -le 60 ] && ended=$((ended + 1))
      [ "$strong" != 0 ] && [ "$winner" = "$strong" ] && wins=$((wins + 1))
      runs=$(perSide longestRefusalRun "$report" | tr / '\n' | sort -n | tail -1)
      idle=$(perSide idleTurnsWithShot "$report" | tr / '\n' | sort -n | tail -1)
      deaths=$(perSide ownTurnDeaths "$report" | tr / '\n' | sort -n | tail -1)
      [ "$runs" -le 1 ] && [ "$idle" = 0 ] && [ "$deaths" = 0 ] && clean=$((clean + 1))
    done
    case $series in
      bots) need="ended $ended/10 within 60 turns"; [ "$ended" = 10 ] || status=1 ;;
      walkers) need="strong bot won $wins/10 (at least 9)"; [ "$wins" -ge 9 ] || status=1 ;;
      easy) need="strong bot won $wins/10 (at least 7)"; [ "$wins" -ge 7 ] || status=1 ;;
    esac
    [ "$clean" = 10 ] || status=1
    summary="$summary
- $level, $series: $need; clean play in $clean/10"
  done
done
echo "$summary"
[ "$status" = 0 ] && echo "All figures hold." || echo "Some figures fall short."
exit "$status"
