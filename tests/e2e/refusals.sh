#!/usr/bin/env bash
# Command lines the game must refuse at once, each with its message and a failing exit code
# (2, or the command-line library's own), before any window, content or data file is touched:
# refusals.sh ZONEHOP
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/fifo"
mkdir "$work/folder"
head -c $((8 << 20)) /dev/zero | tr '\0' '#' > "$work/huge.script"
data=(--data-dir "$work/data")
failures=0
# arguments | the message expected on stderr
cases=(
  "--window 16384x16384|--window: at most 7680x4320, got '16384x16384'"
  "--window 99999x99999|--window: at most 7680x4320, got '99999x99999'"
  "--window 100x50|--window: at least 160x90, got '100x50'"
  "--window big|--window: expected WIDTHxHEIGHT such as 1280x720, got 'big'"
  "--headless --frame-time nan --script $work/fifo|expected seconds from 0.0001 to 1, got 'nan'"
  "--headless --frame-time inf --script $work/fifo|expected seconds from 0.0001 to 1, got 'inf'"
  "--headless --frame-time 0 --script $work/fifo|expected seconds from 0.0001 to 1, got '0'"
  "--headless --frame-time -1 --script $work/fifo|expected seconds from 0.0001 to 1, got '-1'"
  "--headless --script /dev/zero|the script /dev/zero: not a regular file (a device)"
  "--headless --script /dev/urandom|the script /dev/urandom: not a regular file (a device)"
  "--headless --script $work/fifo|the script $work/fifo: not a regular file (a FIFO)"
  "--headless --script $work/folder|the script $work/folder: not a regular file (a directory)"
  "--headless --script $work/huge.script|the script $work/huge.script: larger than the limit of 4 MiB"
  "--headless --script $work/missing|the script $work/missing: cannot be read: No such file or directory"
  "--headless --replay /dev/zero|/dev/zero: not a regular file (a device)"
  "--headless --replay $work/fifo|$work/fifo: not a regular file (a FIFO)"
)
for c in "${cases[@]}"; do
  args=${c%%|*} expected=${c#*|}
  # A FIFO must never make the game wait: a run that blocks is killed and counted as a failure.
  stderr=$(timeout 60 "$game" "${data[@]}" $args 2>&1 >/dev/null)
  code=$?
  if [ "$code" -eq 0 ] || [ "$code" -ge 124 ] || [[ "$stderr" != *"$expected"* ]]; then
    echo "FAIL: zonehop $args"
    echo "  expected a failing exit code and: $expected"
    echo "  got exit $code and: $stderr"
    failures=$((failures + 1))
  fi
done
[ -e "$work/data" ] && { echo "FAIL: a refused command line created the data folder"; failures=$((failures + 1)); }
echo "${#cases[@]} command lines, $failures failed"
[ "$failures" -eq 0 ]
