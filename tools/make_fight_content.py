#!/usr/bin/env python3
"""Writes the fight's content: one fight scene per boss of the roster
("GAME <NAME>"), the loading and game-over screens, their templates, animation
controllers and clips, and project.json.

The scenes are built from the art manifest (sizes, pivots and screen places),
so placing a piece means changing it here and running this again:
    python3 tools/make_fight_content.py
"""
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from fight_content import (boss_anim, fight_player, fight_ui, fighter_anim,  # noqa: E402
                           frame_scenes, menu_figures, props_anim, templates, ui_anim)
from fight_content.common import BUILD, include, write_json  # noqa: E402
from fight_content.fight_scene import objects as fight_objects  # noqa: E402
from bosses import ROSTER  # noqa: E402


def fight_scene(b):
    # Started straight into this fight, a replay comes back to this boss.
    persistent = include("persistent") if b.first else include(
        "persistent", components={"LoadingManager": {"levelname": b.name}})
    objects = fight_objects(b, persistent, [fight_player.player(b), fight_player.fireball()],
                            fight_ui.interface(b))
    return write_json("scenes/%s.json" % b.scene, {"objects": objects})


def project():
    return write_json("project.json", {
        # The intro starts the game; the loading screen stays last.
        "build": BUILD,
        "layers": ["Default", "Boss", "Player", "UI"],
        "fixedStep": 1.0 / 60.0,
        "settings": {
            "storeAddress": "https://example.com/store/bossbrawl",
            "moreGamesAddress": "https://example.com/store/more-games",
            # Ad units: placeholders for the house-ad service; a mobile build
            # sets its network's own here (no unit is secret).
            "adBannerTestUnit": "house-banner-test",
            "adBannerUnit": "house-banner",
            "adInterstitialTestUnit": "house-interstitial-test",
            "adInterstitialUnit": "house-interstitial",
        },
    })


def main():
    fighter_anim.fighter()
    fighter_anim.fireball()
    ui_anim.interface()
    props_anim.all_props()
    templates.all_templates()
    for b in ROSTER:
        boss_anim.boss(b)
        fight_scene(b)
    menu_figures.all_figures()
    frame_scenes.loading()
    frame_scenes.game_over()
    project()


if __name__ == "__main__":
    main()
