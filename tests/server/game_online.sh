#!/usr/bin/env bash
# The real game online: it finishes Level 1 from its recorded replay while the server it is set to
# is away, and its time and its events reach a server copy (against the test Redis) through the
# outbox when the game next starts.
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

# First offline: the settings file names a server that is not there. The run finishes Level 1 and
# its time and events stay in the outbox when the game ends.
mkdir -p "$work/data"
dead=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
echo "{\"services\": \"http://127.0.0.1:$dead\"}" >"$work/data/settings.json"
cat >"$work/offline.script" <<'SCRIPT'
expect scene "Level 1"
expect active Canvas/Finished yes
SCRIPT
"$game" --headless --no-sound --data-dir "$work/data" --content "$root/content" \
  --replay "$root/content/replays/level1.rec" --script "$work/offline.script"
python3 - "$work/data/outbox.db" <<'PY'
import sqlite3, sys
waiting = sqlite3.connect(sys.argv[1]).execute("SELECT COUNT(*) FROM outbox").fetchone()[0]
assert waiting >= 2, f"the outbox holds {waiting} entries"
print("waiting in the outbox after the offline run:", waiting)
PY

# Then the game starts again with --services (the flag wins over the settings file) and delivers.
echo "wait online 20" >"$work/online.script"
"$game" --headless --no-sound --data-dir "$work/data" --content "$root/content" --services "http://$address" \
  --script "$work/online.script"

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
