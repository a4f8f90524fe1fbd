#!/usr/bin/env python3
"""Writes the shooter mode's content: its simple menu "SHOOTER MENU", its fight
"GAME SHOOTOUT" (the shooting fighter against FLAMBINI) and their controllers
("shooter", "shooter_menu") with their clips. Run it after
make_fight_content.py, whose pieces the fight reuses (and whose build list
holds both scenes):
    python3 tools/make_shooter_content.py
"""
import pathlib
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shooter_content import scenes  # noqa: E402


def main():
    scenes.all_scenes()


if __name__ == "__main__":
    main()
