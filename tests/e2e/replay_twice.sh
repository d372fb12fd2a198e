#!/usr/bin/env bash
# A recording replays to the same end state every time: replay_twice.sh ZONEHOP SOURCE_DIR RECORDING
# The state is every object's place after the replay; the character must have moved, or the
# comparison would prove nothing.
set -euo pipefail
game=$1 root=$2 recording=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/tests/levels" "$work/content"
cp "$root/content/layers.json" "$work/content/"
printf 'dump scene\n' > "$work/dump.script"
for run in 1 2; do
  "$game" --headless --data-dir "$work/data$run" --content "$work/content" --replay "$recording" \
    --script "$work/dump.script" | grep -v 'lines passed\|frames replayed' > "$work/state$run"
done
diff "$work/state1" "$work/state2"
"$game" --headless --data-dir "$work/data0" --content "$work/content" --scene "Test Level" \
  --script "$work/dump.script" > "$work/start"
start=$(grep -E '(^|/)Player ' "$work/start" | head -1)
end=$(grep -E '(^|/)Player ' "$work/state1" | head -1)
echo "start: $start"
echo "end:   $end"
[ -n "$end" ] && [ "$start" != "$end" ] || { echo "the character did not move"; exit 1; }
grep -q '^frame 420 ' "$work/state1" || { echo "the replay did not run all 420 frames"; exit 1; }
