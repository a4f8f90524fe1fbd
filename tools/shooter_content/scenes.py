"""The shooter mode's scenes: its simple menu "SHOOTER MENU" and its fight
"GAME SHOOTOUT" against FLAMBINI, the showman.

The fight is the boss fight of the roster's generator with the player's
fighter swapped: the CharacterShooter with two blasters, its touch controls
(left shot, right shot, block, rage, pause) and its rage look. Its shots give
no fatality tokens, so for the finish-him phase the touch controls change to
the punching fight's four punch buttons, each tapping its token in. Its shots are
hitscan: each fist collider sweeps the whole width at the boss's head from
its own screen edge, so a shot lands wherever the boss stands (a guarding
boss still takes only half).
"""
from fight_content import fight_player, fight_scene, fight_ui
from fight_content.common import (BOSS_Y, FULL, PITCH_VARIATION, art, button, call, image, include, obj, size, sound, sprite, text,
                                   ui, write_json)
from bosses.flambini import BOSS as FLAMBINI
from menu_content.widgets import focus_frame, focus_group, label_button, overlay
from shooter_content import names, shooter_anim

# Shots cannot be held back, so the showman neither guards against a flurry nor counters.
BOSS = FLAMBINI.without_tactics()
BOSS.values["music"] = "music_fight_shootout"  # the shootout's own, not FLAMBINI's ring
PLAYER = "Player#CharacterShooter"
# The sweep's height, from the shooter's object: the boss's head, where the
# raised blasters point (the tracer runs from the muzzle to where it lands).
AIM_Y = BOSS_Y - fight_player.FLOOR_Y + BOSS.head_zone[0][1]
# In a column at each edge, clear of the guns, as in the punching fight. The
# shots are the fight pad, which steps aside in the finish-him phase.
SHOTS = [("HPLeft", "touch/shoot_left.svg", (115, 500), (0, 0), 220),
         ("HPRight", "touch/shoot_right.svg", (-115, 500), (1, 0), 220)]
BLOCK = ("SpaceBar", "touch/block.svg", (125, 140), (0, 0), 230)
# The token each of the punching fight's punch buttons gives.
TOKENS = {"HPLeft": "HL", "LPLeft": "LL", "LPRight": "LR", "HPRight": "HR"}
COMBO = "Combo System#ComboSystem"


def gun(side):
    x, _ = shooter_anim.rest(side)
    mx, my = shooter_anim.muzzle(side)
    s = shooter_anim.GUN_SIZE
    # Rage's look: the blasters overcharge, crackling pink at the muzzle.
    overcharge = obj("Overcharge", position=[mx, my], components={"ParticleEffect": {
        "duration": 1, "looping": True, "rate": 70, "lifetime": 0.45, "speed": 160, "spread": 360,
        "direction": 90, "startSize": 240, "endSize": 80, "startColor": [1, 0.6, 1, 1],
        "endColor": [0.6, 0.1, 1, 0], "sprite": art("shooter/overcharge.svg"), "sortingOrder": 52}})
    flash = obj("Muzzle", position=[mx, my], active=False, components=sprite("shooter/muzzle_flash.svg", 53))
    return obj("Gun " + side.capitalize(), position=[x, 0], children=[obj("Kick", scale=[s, s], children=[
        obj("Art", components=sprite("shooter/gun_%s_idle.svg" % side, 50)), overcharge, flash])])


def shot_pieces(side):
    angle, length = shooter_anim.trail_shape(side)
    name = side.capitalize()
    trail = obj("Trail", active=False, components=sprite("shooter/shot_trail.svg", 55))
    return [
        # Turned and stretched from the muzzle to where the shot lands (ShotTracer on "Hit").
        obj("Tracer " + name, position=shooter_anim.trail_start(side), rotation=angle,
            scale=[length / shooter_anim.TRAIL_LENGTH, 1], children=[trail]),
        obj("Impact " + name, position=list(shooter_anim.SHOT_TARGET[side]), active=False,
            components=sprite("shooter/impact.svg", 54)),
        # Where the side's sweep starts: its own screen edge, at the boss's head.
        obj("Aim " + name, position=[-1100 if side == "left" else 1100, AIM_Y]),
    ]


def hit(side):
    name = side.capitalize()
    return obj("Hit " + name, components={
        "PunchCollider": {
            "characterBehaviour": "Player", "bossBehaviour": "Boss", "target": "Player/Aim " + name,
            "radius": 80, "maxDistance": 2200, "layerMask": fight_player.BOSS_LAYERS,
            "direction": [1, 0] if side == "left" else [-1, 0]},
        # The tracer and spark follow where this sweep lands, as the boss moves.
        "ShotTracer": {"shot": "Player/Hit %s#PunchCollider" % name, "tracer": "Player/Tracer " + name,
                       "impact": "Player/Impact " + name, "tracerLength": shooter_anim.TRAIL_LENGTH}})


def player():
    shooter = {
        "enabled": False,
        "animator": "Player#Animator",
        "bossBehaviour": "Boss#BossBehaviour",
        # Either side fires again after 0.4 s: both together make a steady volley.
        "cooldownTime": 0.4,
        "cooldownTime_": 0.4,
        "timeAttack": 0.15,
        "colliderPunchLeft": "Player/Hit Left#PunchCollider",
        "colliderPunchRight": "Player/Hit Right#PunchCollider",
        # Every shot lands, so it deals less than a punch (1.5); rage triples it.
        "damage": 1.2,
        "audioSource": "Player#AudioSource",
        "sfx_shot_left": sound("shot_blaster_left"),
        "sfx_shot_right": sound("shot_blaster_right"),
        "ui_rage_field": "Interface/Game/Player Rage/Fill#UIImage",
        "ui_rage_button": "Interface/Game/Controls/Rage Button",
        "rageAdd": 3.5,
        "rageDuration": 5,
        "maxRage": 100,
        "ps_punch_l": "Player/Rig/Gun Left/Kick/Overcharge#ParticleEffect",
        "ps_punch_r": "Player/Rig/Gun Right/Kick/Overcharge#ParticleEffect",
        "sfx_rage": sound("rage_overcharge_ready"),
        "healthcomponent": "Player#Health",
        "ui_health": "Interface/Game/Player Health/Fill#UIImage",
        "ui_damage": "Interface/Damage Flash#UIImage",
        "sfx_danger": sound("danger"),
        "sfx_death": sound("death"),
    }
    return obj("Player", position=[0, fight_player.FLOOR_Y], layer="Player", components={
        "CharacterShooter": shooter,
        "Animator": {"controller": "controllers/shooter.json", "hitStop": True},
        # Plays its clip while rage runs.
        "AudioSource": {"clip": sound("rage_overcharge"), "loop": True},
        "Health": {"health": 100},
    }, children=[obj("Rig", children=[gun("left"), gun("right")]),
                 *shot_pieces("left"), *shot_pieces("right"), hit("left"), hit("right")])


def find(node, path):
    for name in path:
        node = next(c for c in node["children"] if c.get("name") == name)
    return node


def fatality_pad():
    """The punching fight's four punch buttons, in its places and with its icons, named by
    their tokens: in the finish-him phase each tap enters its token, as a punch does there
    (the interface's Finish_Him shows the pad)."""
    pad = []
    for name, art_name, pos, anchor in fight_ui.CONTROLS:
        if name in TOKENS:
            b = fight_ui.touch(TOKENS[name], art_name, pos, anchor, 200)
            del b["components"]["VirtualButton"]
            b["components"].update(button(COMBO, "AddCombo", TOKENS[name]))
            pad.append(b)
    return ui("Fatality Pad", FULL, children=pad, active=False)


def interface():
    """The fight's interface with the shooter's touch controls."""
    canvas = fight_ui.interface(BOSS)
    controls = find(canvas, ["Game", "Controls"])
    shots = ui("Fight Pad", FULL, children=[fight_ui.touch(n, a, p, anc, px) for n, a, p, anc, px in SHOTS])
    pad = fatality_pad()
    rage = find(controls, ["Rage Button"])
    rage["components"]["UIButton"]["onClick"] = [call(PLAYER, "StartRage")]
    controls["children"] = [shots, fight_ui.touch(*BLOCK), pad, rage]
    # Every disc below Controls, by its path there.
    discs = (["Fight Pad/" + n for n, _, _, _, _ in SHOTS] + [BLOCK[0]] +
             ["Fatality Pad/" + b["name"] for b in pad["children"]])
    # The player's touch layout (size, opacity, left-handed) on the shooter's buttons.
    controls["components"].update(fight_ui.touch_layout(
        "Interface/Game/Controls", discs, ["Rage Button"], "Interface#UIButtons"))
    canvas["components"]["UIButtons"]["ui_buttons"] = ["Interface/Game/Controls/%s#UIImage" % n for n in discs]
    return canvas


def fight():
    b = BOSS
    # Started straight into this fight, a replay comes back to it.
    persistent = include("persistent", components={"LoadingManager": {"levelname": names.FIGHT}})
    objects = fight_scene.objects(b, persistent, [player()], interface())
    return write_json("scenes/GAME %s.json" % names.FIGHT, {"objects": objects})


def menu():
    screen = "Shooter Menu"
    manager = screen + "#SimpleMenuManager"
    click = call(screen + "#AudioSource", "PlayOneShot", "sounds/ui_click.wav")
    play = label_button("Play", "PLAY", (0, 0), [call(manager, "StartGame")], scale=0.8, click=click)
    back = label_button("Back", "BACK", (0, -130), [call(manager, "BackMenu")], scale=0.6, click=click)
    backdrop = BOSS.arena
    canvas = obj(screen, components={
        "Canvas": {},
        "SimpleMenuManager": {
            "namelevel": names.FIGHT,
            # The mode's intro: the badge and title drop in to the announcer's call.
            "startaction": [call(screen + "#Animator", "Play", "Base.Intro"),
                            call(screen + "#AudioSource", "PlayOneShot", "sounds/voice_announcer_shootout.wav")],
        },
        "Animator": {"controller": "controllers/shooter_menu.json"},
        "AudioSource": {"pitchVariation": PITCH_VARIATION},
        "FocusGroup": focus_group(screen + "/Focus#UIRect", back=[call(manager, "BackMenu")])["FocusGroup"]},
        children=[
            ui("Backdrop", FULL, image(backdrop, color=[0.55, 0.45, 0.7, 1])),
            overlay("Shade", [0.05, 0.02, 0.1, 0.45], active=True),
            ui("Emblem", {"pos": (0, 250), "size": size("shooter/emblem.svg")}, image("shooter/emblem.svg"),
               scale=[0.75, 0.75]),
            ui("Flash", FULL, image(None, color=[1, 1, 1, 0]), active=False),
            ui("Title", {"pos": (0, 10), "size": size("shooter/title.svg")}, image("shooter/title.svg")),
            ui("Tagline", {"pos": (0, -130), "size": (1400, 70)},
               text("TWO BLASTERS. ONE SHOWMAN. NO MERCY.", 44, color=[1, 0.85, 0.3, 1])),
            ui("Buttons", {"pos": (0, -300), "size": (600, 300)}, children=[play, back]),
            focus_frame(),
        ])
    camera = obj("Main Camera", components={"Camera": {"background": [0.04, 0.02, 0.07, 1]}})
    music = obj("Music", components={"AudioSource": {
        "clip": sound("music_menu_%s" % BOSS.key), "loop": True, "playOnAwake": True, "volume": 0.5,
        "bus": "music"}})
    return write_json("scenes/%s.json" % names.MENU, {"objects": [include("persistent"), camera, music, canvas]})


def all_scenes():
    shooter_anim.shooter([BOSS.fatality_anim])
    shooter_anim.shooter_menu()
    fight()
    menu()
