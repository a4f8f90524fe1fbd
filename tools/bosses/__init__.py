"""The roster: one module per boss (bosses/<key>.py, its BOSS), in the order
the menu and the build list show them. A new boss is its module and its key
here.

Each boss is a set of values and art, from which the generators make its
fight scene "GAME <NAME>", its controllers, clips, menu pieces and art (see
bosses/boss.py), and its voice lines, fight music and menu theme (its
`sounds`, written by make_sounds.py and sounds_roster.py).
"""
from importlib import import_module

ROSTER = [import_module("bosses." + key).BOSS for key in ("grumbolt", "flambini", "kaldera")]
