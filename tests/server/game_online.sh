#!/usr/bin/env bash
# The real game with --services: it finishes Level 1 from its recorded replay, and its time and its
# events reach a server copy (against the test Redis) through the outbox.
#   game_online.sh ZONEHOP ZONEHOP-SERVER SOURCE_DIR REDIS_DIR
set -euo pipefail
game=$1 server=$2 root=$3 redis_dir=$4
redis=$(cat "$redis_dir/single.address")
work=$(mktemp -d)
prefix="e2e$$"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$server" --listen 127.0.0.1:0 --redis "$redis" --key-prefix "$prefix" >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.out" && break; sleep 0.05; done
address=$(grep -o '127.0.0.1:[0-9]*' "$work/server.out" | head -1)

cat >"$work/online.script" <<'SCRIPT'
expect scene "Level 1"
expect active Canvas/Finished yes
wait online 20
SCRIPT
mkdir -p "$work/data"
"$game" --headless --no-sound --data-dir "$work/data" --content "$root/content" --services "http://$address" \
  --replay "$root/content/replays/level1.rec" --script "$work/online.script"

# The server's board holds the time the device keeps as its own best, and the stream the events.
python3 - "$address" "$work/data/leaderboard.db" <<'PY'
import json, sqlite3, sys, urllib.request
address, local = sys.argv[1], sys.argv[2]
top = json.load(urllib.request.urlopen(f"http://{address}/v1/boards/leaderboardlevel1besttime/top"))
best = sqlite3.connect(local).execute("SELECT MIN(score) FROM submissions WHERE board = 'leaderboardlevel1besttime'").fetchone()[0]
assert top["players"] == 1 and top["entries"][0]["score"] == best, (top, best)
print("server board:", top["entries"][0])
PY
events=$(redis-cli -h "${redis%:*}" -p "${redis##*:}" XLEN "$prefix:{events}:stream")
[ "$events" -ge 1 ] || { echo "no events reached the stream" >&2; exit 1; }
echo "events on the server: $events"
