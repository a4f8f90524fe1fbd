#!/usr/bin/env python3
"""Writes every SVG under content/art/ and content/art/manifest.json.
Deterministic: the same script always writes the same files."""

import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_boss as boss  # noqa: E402
import art_fighter as fighter  # noqa: E402
import art_menus as menus  # noqa: E402
import art_might as might  # noqa: E402
import art_misc as misc  # noqa: E402
import art_roster as roster  # noqa: E402
import art_shooter as shooter  # noqa: E402
import art_ui as ui  # noqa: E402

from bosses.grumbolt import BOSS as GRUMBOLT  # noqa: E402
from content_out import OUT  # noqa: E402

ROOT = str(OUT / "art")
entries = []
# Every SVG says where it comes from (before its root, where SVG readers skip it).
HEADER = "<!-- Written by tools/make_art.py: edit the generator, not this file. -->\n"


def add(name, text, pivot, purpose, at=None, words=None):
    m = re.match(r'<svg[^>]* width="(\d+)" height="(\d+)"', text)
    w, h = int(m.group(1)), int(m.group(2))
    full = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as fh:
        fh.write(HEADER + text)
    e = {"file": name, "size": [w, h], "pivot": [round(pivot[0], 3), round(pivot[1], 3)], "purpose": purpose}
    if at is not None:
        e["screen_at"] = at
    if words is not None:
        e["words"] = words
    entries.append(e)


def main():
    # arena
    add("arena/background.svg", misc.background(), (0, 0), "sky, scrap-yard warehouse and ring ropes behind the boss; reaches past the screen by the arena margins", misc.arena_screen_at())
    add("arena/floor.svg", misc.floor(), (0, 0), "ring canvas floor in perspective, drawn over the background's lower part; reaches past the screen by the arena margins", misc.arena_screen_at())

    # GRUMBOLT, at his places on the design screen
    head_at, (sx, sy) = GRUMBOLT.art_at["head"], GRUMBOLT.art_at["shoulder"]
    for lv in range(9):
        add("boss/body_%d.svg" % lv, boss.body(lv), (0.5, 0), "boss torso, singlet and belt at damage level %d of 8" % lv, [960, 1080])
    for view in ("idle", "right", "up"):
        for lv in range(9):
            add("boss/head_%s_%d.svg" % (view, lv), boss.head(view, lv), (0.5, 0),
                "boss head, %s view, damage level %d of 8; neck base at the pivot" % (view, lv), head_at)
        for st in ("closed", "open"):
            add("boss/mouth_%s_%s.svg" % (view, st), boss.mouth_overlay(view, st), (0.5, 0),
                "mouth overlay (%s) for the %s head; same canvas and pivot as the head" % (st, view), head_at)
        add("boss/rage_eyes_%s.svg" % view, boss.rage_eyes(view), (0.5, 0),
            "glowing red eyes overlay for the %s head; same canvas and pivot as the head" % view, head_at)
    piv = (boss.SHOULDER[0] / boss.AW, 1 - boss.SHOULDER[1] / boss.AH)
    add("boss/arm_left_idle.svg", boss.arm_idle(), piv, "boss arm on the viewer's left, guard; pivot at the shoulder", [sx, sy])
    add("boss/arm_left_punch.svg", boss.arm_punch(), piv, "boss arm on the viewer's left, fist thrown at the viewer", [sx, sy])
    add("boss/arm_right_idle.svg", boss.mirror_svg(boss.AW, boss.AH, boss.arm_idle()), (1 - piv[0], piv[1]),
        "boss arm on the viewer's right, guard; pivot at the shoulder", [1920 - sx, sy])
    add("boss/arm_right_punch.svg", boss.mirror_svg(boss.AW, boss.AH, boss.arm_punch()), (1 - piv[0], piv[1]),
        "boss arm on the viewer's right, fist thrown at the viewer", [1920 - sx, sy])
    add("boss/rage_aura.svg", boss.rage_aura(), (0.5, 0), "flame aura drawn behind the whole boss while he rages", [960, 1080])
    add("boss/defeated.svg", boss.defeated(), (0.5, 0), "the boss knocked flat on the floor", GRUMBOLT.art_at["defeated"])

    # fighter
    fp = (0, fighter.PIVOT_Y)
    for pose, what in (("idle", "ready"), ("punch_high", "high punch at full reach"), ("punch_low", "low punch at full reach"),
                       ("power", "charged with a power"), ("block", "raised to block (crosses the other hand)"),
                       ("death", "dropped after a defeat")):
        left = fighter.fist(pose)
        add("fighter/fist_left_%s.svg" % pose, left, fp, "player's left fist, %s; all left poses share canvas and pivot" % what, [60, 1080])
        add("fighter/fist_right_%s.svg" % pose, boss.mirror_svg(fighter.FW, fighter.FH + fighter.BELOW, left), (1, fighter.PIVOT_Y),
            "player's right fist, %s; all right poses share canvas and pivot" % what, [1860, 1080])

    for item in misc.items() + ui.items() + roster.items() + might.items() + menus.items() + shooter.items():
        add(*item)

    entries.sort(key=lambda e: e["file"])
    man = {"about": "Written by tools/make_art.py: edit the generator, not this file. Every art file. size: width and height in design pixels (1920x1080 screen). "
                    "pivot: point the file is placed by, 0..1 from its bottom-left corner. "
                    "screen_at: where that pivot goes on the design screen, pixels from the top-left, when it has a fixed place. "
                    "words: a text the game draws over the piece, looked up in the player's language: its box "
                    "[x, y, w, h] in the piece's pixels from its top-left, font size in design pixels and colour.",
           "files": entries}
    with open(os.path.join(ROOT, "manifest.json"), "w", newline="\n") as fh:
        json.dump(man, fh, indent=1)
        fh.write("\n")
    print("wrote %d files" % len(entries))


if __name__ == "__main__":
    main()
