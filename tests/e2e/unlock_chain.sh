#!/usr/bin/env bash
# The unlock chain from a fresh data folder, played by the levels' replays: unlock_chain.sh ZONEHOP SOURCE_DIR
# Each level is a session of its own on one data folder, as a player's would be: its replay
# finishes it, the finished panel's menu button pays and returns to "Start Scene", whose keepers
# fold the run into the records and open the next level, and the next level's button starts it.
# A last session, a restart, finds all ten levels open and every record kept.
set -euo pipefail
game=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
session() { "$game" --headless --no-sound --data-dir "$work/data" --content "$root/content" "$@"; }
lock() { echo "\"Canvas/Level Select/Levels/Level $1/Lock\""; }
for n in 1 2 3 4 5 6 7 8 9 10; do
  next=$((n + 1))
  {
    echo "expect scene \"Level $n\""
    echo "expect active Canvas/Finished yes"
    echo "click \"Canvas/Finished/Window/Menu\""
    echo "frames 3"
    echo "expect scene \"Start Scene\""
    echo "expect key \"Level${n}Finishesfloat\" 1"
    echo "expect key \"Level${n}BestTimeMilliDisplayisSet\" 1"
    echo "expect leaderboard leaderboardlevel${n}besttime any"
    echo "expect analytics level_complete level_index $n"
    if [ "$n" -lt 10 ]; then
      echo "expect key \"Level${next}Lockedfloat\" 1"
      echo "click \"Canvas/Main Menu/Levels\""
      echo "frames 1"
      echo "expect active $(lock "$next") no"
      [ "$n" -lt 9 ] && echo "expect key \"Level$((n + 2))Lockedfloat\" 0" && echo "expect active $(lock $((n + 2))) yes"
      echo "click \"Canvas/Level Select/Levels/Level $next\""
      echo "frames 1"
      echo "expect scene \"Level $next\""
      echo "expect analytics level_start level_index $next"
    fi
  } > "$work/level$n.script"
  echo "== Level $n"
  session --replay "$root/content/replays/level$n.rec" --script "$work/level$n.script"
done
{
  echo "expect scene \"Start Scene\""
  echo "frames 2"
  echo "click \"Canvas/Main Menu/Levels\""
  echo "frames 1"
  for n in 2 3 4 5 6 7 8 9 10; do
    echo "expect key \"Level${n}Lockedfloat\" 1"
    echo "expect active $(lock "$n") no"
  done
  for n in 1 2 3 4 5 6 7 8 9 10; do
    echo "expect key \"Level${n}Finishesfloat\" 1"
    echo "expect key \"Level${n}BestTimeMilliDisplayisSet\" 1"
  done
} > "$work/restart.script"
echo "== restart"
session --script "$work/restart.script"
