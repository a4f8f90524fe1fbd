#!/usr/bin/env python3
"""Writes the might mini-game's content: the level select "MC MENU", one match
scene per level and their animation controllers and clips. Levels, limits and
scene names live in might_content/levels.py:
    python3 tools/make_might_content.py
"""
import pathlib
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from might_content import anim_might, scenes  # noqa: E402


def main():
    anim_might.all_controllers()
    scenes.all_scenes()


if __name__ == "__main__":
    main()
