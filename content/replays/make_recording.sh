#!/usr/bin/env bash
# Writes an input recording (platform/automation/input_recording.h) from a plan of timed input,
# the way a player's fingers and keys would have produced it at 60 frames a second:
#   content/replays/make_recording.sh content/replays/level1.plan > content/replays/level1.rec
# Plan lines ('#' starts a comment):
#   seed N | scene NAME      the recording's header (before any input)
#   screen W H               the window size in pixels, delivered with the next frame
#   wait N                   N frames; pending input goes with the first of them
#   tap X Y                  a finger goes down at pixel (X, Y) (origin bottom-left) and lifts a frame later
#   hold KEY | let KEY       a key goes down / comes up with the next frame
#   press KEY                a key goes down and comes up a frame later
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PLAN > RECORDING" >&2; exit 2; }
awk '
function frame(   i) {
    print "frame 0.0166667"
    for (i = 1; i <= n; ++i) print pending[i]
    n = 0
}
function add(line) { pending[++n] = line }
BEGIN { print "zonehop-input 1"; n = 0 }
{ sub(/#.*/, "") }
NF == 0 { next }
$1 == "seed" || $1 == "scene" { print; next }
$1 == "screen" && NF == 3 { add("screen " $2 " " $3); next }
$1 == "wait" && NF == 2 && $2 ~ /^[0-9]+$/ { for (i = 0; i < $2; ++i) frame(); next }
$1 == "tap" && NF == 3 { add("down 1 " $2 " " $3); frame(); add("up 1"); next }
$1 == "hold" && NF == 2 { add("key " $2); next }
$1 == "let" && NF == 2 { add("keyup " $2); next }
$1 == "press" && NF == 2 { add("key " $2); frame(); add("keyup " $2); next }
{ printf "%s:%d: cannot read \"%s\"\n", FILENAME, FNR, $0 > "/dev/stderr"; failed = 1; exit 1 }
END { if (!failed && n > 0) frame(); exit failed }
' "$1"
