#!/usr/bin/env bash
# Runs one headless script in a fresh data folder: run_script.sh ZONEHOP SOURCE_DIR SCRIPT
set -euo pipefail
game=$1 root=$2 script=$3
directive() { sed -n "s/^# $1: *//p" "$script" | head -n 1; }
content=$(directive content)
scene=$(directive scene)
frame=$(directive frame-time)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=(--headless --no-sound --data-dir "$data" --content "$root/${content:-content}" --script "$script")
[ -n "$scene" ] && args+=(--scene "$scene")
[ -n "$frame" ] && args+=(--frame-time "$frame")
"$game" "${args[@]}"
