#!/usr/bin/env python3
"""Writes walk_and_jump.rec: a session on the test level at 1280x720 in which a finger holds the
joystick to the right while a second finger taps jump now and then, with uneven frame times as a
real display gives them. Run it again after moving the level's controls."""
import random

SCALE = 1280 / 1920                       # the canvas follows the screen width
JOYSTICK = (250 * SCALE, 250 * SCALE)     # anchored 250, 250 from the bottom-left corner
JUMP = ((1920 - 250) * SCALE, 250 * SCALE)

rng = random.Random(7)
lines = ["zonehop-input 1", "seed 99", "scene Test Level"]
for frame in range(420):
    lines.append(f"frame {1 / 60 + rng.uniform(-0.002, 0.002):.6f}")
    if frame == 0:
        lines.append("screen 1280 720")
    if frame == 10:
        lines.append(f"down 1 {JOYSTICK[0]:.2f} {JOYSTICK[1]:.2f}")
    if 10 < frame <= 30:
        lines.append(f"move 1 {JOYSTICK[0] + 4 * (frame - 10):.2f} {JOYSTICK[1]:.2f}")
    if frame in (60, 150, 240):
        lines.append(f"down 2 {JUMP[0]:.2f} {JUMP[1]:.2f}")
    if frame in (62, 152, 242):
        lines.append("up 2")
    if frame == 330:
        lines.append("up 1")
with open("walk_and_jump.rec", "w") as out:
    out.write("\n".join(lines) + "\n")
