#!/usr/bin/env bash
# The settings screen's choices survive a restart: two headless runs on one data folder.
# settings_restart.sh ZONEHOP SOURCE_DIR
set -euo pipefail
game=$1 root=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$game" --headless --no-sound --data-dir "$data" --content "$root/content" --script "$root/tests/e2e/settings/$1.script.in"; }
run change
grep -q '"quality": 1' "$data/settings.json"
run restart
# A broken file: the defaults and a log line, and the game still starts.
echo '{"volume": "loud"}' > "$data/settings.json"
echo "frames 1" > "$data/one.script"
told=$("$game" --headless --no-sound --verbose --data-dir "$data" --content "$root/content" --script "$data/one.script" 2>&1)
grep -q "'volume' must be a number" <<< "$told" || { echo "no log line for a broken settings file"; exit 1; }
