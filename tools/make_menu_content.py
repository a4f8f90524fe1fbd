#!/usr/bin/env python3
"""Writes the menus' content: the intro ("INTRO"), the studio logo
("BRAMBLEFORGE"), the main menu with one character per boss of the fight
generator's roster ("MAIN MENU"), the tutorial ("TUTORIAL"), its training round ("TRAINING") and the warning
screen ("WARNING"), with their controllers and clips. The build list that
holds them is written by make_fight_content.py (fight_content/common.py BUILD).
    python3 tools/make_menu_content.py
"""
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from menu_content import controllers, frame_scenes, main_menu, training, tutorial  # noqa: E402
from menu_content.characters import CHARACTERS  # noqa: E402


def main():
    controllers.all_controllers()
    frame_scenes.intro()
    frame_scenes.logo("MAIN MENU")
    frame_scenes.warning()
    main_menu.main_menu(CHARACTERS)
    tutorial.tutorial()
    training.training()


if __name__ == "__main__":
    main()
