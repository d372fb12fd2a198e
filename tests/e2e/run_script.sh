#!/usr/bin/env bash
# Runs one script in a fresh data folder: run_script.sh ZONEHOP SOURCE_DIR SCRIPT
# A test content folder that has no layers.json of its own borrows the game's.
set -euo pipefail
game=$1 root=$2 script=$3
directive() { sed -n "s/^# $1: *//p" "$script" | head -n 1; }
content="$root/$(directive content)"
[ "$content" = "$root/" ] && content="$root/content"
scene=$(directive scene)
frame=$(directive frame-time)
replay=$(directive replay)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ ! -f "$content/layers.json" ]; then
  cp -r "$content" "$work/content"
  cp "$root/content/layers.json" "$work/content/"
  content="$work/content"
fi
mkdir -p "$work/data"
# "# save: damaged" starts the game on a save file of random bytes.
[ "$(directive save)" = "damaged" ] && head -c 8192 /dev/urandom > "$work/data/save.db"
# "# damaged: FILE" does the same to another file of the data folder.
damaged=$(directive damaged)
[ -n "$damaged" ] && head -c 8192 /dev/urandom > "$work/data/$damaged"
args=(--no-sound --data-dir "$work/data" --content "$content" --script "$script")
services=$(directive services)
[ -n "$services" ] && args+=(--services "$services")
# "# window: yes" runs the script in a real window on a private X server (screenshots and pixels).
window=$(directive window)
[ "$window" = "yes" ] || args=(--headless "${args[@]}")
[ -n "$scene" ] && args+=(--scene "$scene")
[ -n "$frame" ] && args+=(--frame-time "$frame")
[ -n "$replay" ] && args+=(--replay "$root/$replay")
# "# before: FILE" and "# after: FILE" run another script in the same data folder first or
# afterwards, each in a process of its own: a save fixture, or the game started again.
run_part() {
  local part_args=(--headless --no-sound --data-dir "$work/data" --content "$content" --script "$root/$1")
  local part_scene
  part_scene=$(sed -n "s/^# scene: *//p" "$root/$1" | head -n 1)
  [ -n "$part_scene" ] && part_args+=(--scene "$part_scene")
  "$game" "${part_args[@]}"
}
before=$(directive before)
after=$(directive after)
[ -n "$before" ] && run_part "$before"
if [ "$window" = "yes" ]; then
  # The X and D-Bus libraries that SDL loads and unloads leak small blocks the leak checker cannot
  # name; memory errors are still caught, and the renderer's own tests check its leaks.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24" "$game" "${args[@]}" --window 1280x720
else
  # "# expect-exit: N" with "# expect-stderr: TEXT": a run that must fail, and say so in those words.
  expectExit=$(directive expect-exit)
  if [ -z "$expectExit" ]; then
    "$game" "${args[@]}"
  else
    set +e
    "$game" "${args[@]}" 2> "$work/stderr"
    code=$?
    set -e
    cat "$work/stderr" >&2
    [ "$code" -eq "$expectExit" ] || { echo "expected exit code $expectExit, got $code" >&2; exit 1; }
    grep -qF -- "$(directive expect-stderr)" "$work/stderr" || { echo "expected on stderr: $(directive expect-stderr)" >&2; exit 1; }
  fi
fi
[ -n "$after" ] && run_part "$after"
exit 0
