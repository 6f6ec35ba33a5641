#!/bin/sh
# The computer opponents' tournament: on every shipped level (the default one
# and levels/*.lvl), three series of ten matches, played headless by the
# simulator with seeds 1..10 and at most 60 turns:
#   strong  three strong sides;
#   mixed   one strong side (on side 1, 2 or 3 in turn) against two easy ones;
#   easy    three easy sides.
# The figures each level must hold:
#   - mixed: the strong side wins at least 9 of 10;
#   - strong and mixed together: at most 1 of the 20 undecided;
#   - easy: at least 8 of 10 decided;
#   - every match: no computer turn longer than 40 s of game time (1400 frames
#     at 35 a second), no idle turn of a strong side while an enemy lives, no
#     refused command repeated, no unit killed by its own side's shot or move.
# Prints one Markdown table row per match, a table per level, and exits 1 when
# a figure falls short.
#
# Usage: sh scripts/tournament.sh [BUILD_DIR] [JOBS] [SIM]
#   (defaults: build, 4, BUILD_DIR/dedaru-sim; SIM plays another simulator
#   on the same levels, to compare two versions of the bots)
# TOURNAMENT_LEVELS and TOURNAMENT_SEEDS narrow the run ("default maze", "1 2");
# TOURNAMENT_KEEP=DIR keeps the match reports in DIR.
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
jobs=${2:-4}
sim=${3:-$build/dedaru-sim}
[ -x "$sim" ] || { echo "tournament: no simulator at $sim (build first)" >&2; exit 2; }
kMaxTurnFrames=1400

# The players of match $2 of series $1, as --bots options, then the strong side (0: none alone).
players() {
  case $1 in
    strong) echo "--bots 1,2,3|0" ;;
    mixed)
      case $(( ($2 - 1) % 3 )) in
        0) echo "--bots 1 --bots 2,3:easy|1" ;;
        1) echo "--bots 2 --bots 1,3:easy|2" ;;
        2) echo "--bots 3 --bots 1,2:easy|3" ;;
      esac ;;
    easy) echo "--bots 1,2,3:easy|0" ;;
  esac
}

if [ "${4:-}" = --one ]; then
  # One match: $5 level, $6 series, $7 seed, $8 the work folder (the script runs itself for each).
  level=$5 series=$6 seed=$7
  entry=$(players "$series" "$seed")
  levelArg=""
  [ "$level" = default ] || levelArg="--level levels/$level.txt"
  # shellcheck disable=SC2086 # the options are words
  cd "$build" && exec "$sim" --play --seed "$seed" ${entry%|*} $levelArg --frames 200000 --end-when-won \
    --max-turns 60 --match-report "$8/$level-$series-$seed.json" >/dev/null 2>&1
fi

levels=${TOURNAMENT_LEVELS:-default $(for f in levels/*.lvl; do n=$(basename "$f" .lvl); [ "$n" = default ] || echo "$n"; done)}
seeds=${TOURNAMENT_SEEDS:-1 2 3 4 5 6 7 8 9 10}
if [ -n "${TOURNAMENT_KEEP:-}" ]; then
  work=$TOURNAMENT_KEEP  # the match reports stay there
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/dedaru-tournament-XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi
list="$work/matches"
: > "$list"
for level in $levels; do
  for series in strong mixed easy; do
    for seed in $seeds; do echo "$level $series $seed $work" >> "$list"; done
  done
done

script=$(pwd)/scripts/tournament.sh
xargs -P "$jobs" -L 1 sh -c 'sh "$0" "$1" "$2" "$3" --one "$4" "$5" "$6" "$7" || echo "tournament: match $4 $5 $6 failed" >&2' \
  "$script" "$build" "$jobs" "$sim" < "$list"

# The numbers of one field, one per side, joined by slashes ("-" when the report lacks it).
perSide() {
  values=$(grep -o "\"$1\":[0-9-]*" "$2" | sed 's/.*://' | paste -sd/ -)
  echo "${values:--}"
}
# The largest of the per-side numbers ($3: only of the sides whose player is $3).
largest() {
  grep -o "\"player\":\"[a-z]*\"[^}]*\"$1\":[0-9-]*" "$2" | grep "${3:-.}" | sed 's/.*://' | sort -n | tail -1
}

echo "| level | series | seed | sides 1/2/3 | winner | turns | shots 1/2/3 | hits 1/2/3 | longest turn (frames) |"
echo "|---|---|---|---|---|---|---|---|---|"
status=0
table="| level | mixed: strong won | strong+mixed undecided | easy decided | longest turn (s) | strong idle turns | refusal runs > 1 | own deaths | holds |
|---|---|---|---|---|---|---|---|---|"
for level in $levels; do
  wins=0 undecided=0 decided=0 longest=0 idle=0 runs=0 deaths=0
  for series in strong mixed easy; do
    for seed in $seeds; do
      report="$work/$level-$series-$seed.json"
      if [ ! -s "$report" ]; then
        echo "| $level | $series | $seed | (no report) | | | | | |"
        status=1
        [ "$series" = easy ] || undecided=$((undecided + 1))
        continue
      fi
      entry=$(players "$series" "$seed")
      strong=${entry#*|}
      winner=$(grep -o '"winner":[0-9-]*' "$report" | sed 's/.*://')
      turns=$(grep -o '"turns":[0-9]*' "$report" | sed 's/.*://')
      who=$(grep -o '"player":"[a-z]*"' "$report" | sed 's/.*:"//; s/"//' | paste -sd/ -)
      turnFrames=$(largest longestTurnFrames "$report")
      shown=$winner
      [ "$winner" = 0 ] && shown="draw"
      [ "$winner" = -1 ] && shown="none"
      echo "| $level | $series | $seed | $who | $shown | $turns | $(perSide shots "$report") | $(perSide hits "$report") | ${turnFrames:--} |"
      over=0
      [ "$winner" -ge 0 ] && [ "$turns" -le 60 ] && over=1
      case $series in
        easy) decided=$((decided + over)) ;;
        *) [ "$over" = 1 ] || undecided=$((undecided + 1)) ;;
      esac
      [ "$series" = mixed ] && [ "$winner" = "$strong" ] && wins=$((wins + 1))
      [ -n "$turnFrames" ] && [ "$turnFrames" -gt "$longest" ] && longest=$turnFrames
      i=$(largest idleTurns "$report" '"strong"')
      [ -n "$i" ] && idle=$((idle + i))
      r=$(largest longestRefusalRun "$report")
      [ -n "$r" ] && [ "$r" -gt 1 ] && runs=$((runs + 1))
      d=$(largest ownTurnDeaths "$report")
      [ -n "$d" ] && deaths=$((deaths + d))
    done
  done
  count=$(echo "$seeds" | wc -w)
  holds=yes
  [ $((wins * 10)) -ge $((9 * count)) ] || holds=no
  [ $((undecided * 20)) -le $((2 * count)) ] || holds=no
  [ $((decided * 10)) -ge $((8 * count)) ] || holds=no
  [ "$longest" -le "$kMaxTurnFrames" ] || holds=no
  [ "$idle" = 0 ] && [ "$runs" = 0 ] && [ "$deaths" = 0 ] || holds=no
  [ "$holds" = yes ] || status=1
  seconds=$(awk "BEGIN { printf \"%.1f\", $longest / 35 }")
  table="$table
| $level | $wins/$count | $undecided/$((2 * count)) | $decided/$count | $seconds | $idle | $runs | $deaths | $holds |"
done
echo
echo "$table"
[ "$status" = 0 ] && echo "All figures hold." || echo "Some figures fall short."
exit "$status"
