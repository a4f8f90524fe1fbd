"""The might scenes: "MC MENU" (the level select) and one match scene per level."""
from fight_content.common import (PITCH_VARIATION, FULL, MENU_READY, MENU_TINT, art, button, call, clicking, focus_frame, focus_group,
                                  image,
                                  include, obj, size, sound, sprite, text, ui, write_json)
from fight_content.fight_ui import touch
from might_content.levels import COUNTDOWN, LEVELS, SCENES, limit_signal

GM = "Match#MightGameManager"
# The keyboard and gamepad focus of the match's panels and of the level select.
MATCH_FOCUS = "Interface/Focus#UIRect"
MENU_FOCUS = "Canvas/Focus#UIRect"
MENU = "Menu#MightMenuManager"
FIGURE_AT = [-330, -330]
OBJECT_AT = [260, -330]
FIGURE_SCALE = [0.8, 0.8, 1]
OBJECT_SCALE = [0.85, 0.85, 1]


def camera_rig():
    return obj("Main Camera Rig", components={
        "CameraManager": {"animator": "Main Camera Rig#Animator", "impulseSource": "Main Camera Rig#CameraImpulseSource"},
        "Animator": {"controller": "controllers/might_camera.json"},
        "CameraImpulseSource": {"defaultStrength": 10},
    }, children=[obj("Camera", components={"Camera": {
        "size": [1920, 1080], "background": [0.05, 0.04, 0.08, 1], "shakeDuration": 0.3, "pixelsPerStrength": 1.5}})])


def sfx():
    return obj("Sound", components={"AudioSource": {}, "SFX_Manager": {"audioSource_Music": "Sound/Music#AudioSource"}},
               children=[obj("Music", components={"AudioSource": {
                   "clip": sound("music_menu"), "loop": True, "playOnAwake": True, "volume": 0.45, "bus": "music"}})])


def figure():
    body = obj("Body", components=sprite("might/figure_body.svg", 10), children=[
        obj("Arm", position=[92, 420], rotation=[0, 0, 0], components=sprite("might/figure_arm.svg", 11)),
        obj("Face", position=[0, 524], components=sprite("might/face_calm.svg", 12)),
        obj("Stars", position=[0, 640], active=False, components=sprite("might/dizzy_stars.svg", 13)),
    ])
    aura = obj("Aura", position=[0, -20], components=sprite("might/aura.svg", 9, color=[1, 1, 1, 0]))
    return obj("Stage", children=[
        obj("Backdrop", position=[0, 0], components=sprite("might/stage.svg", 0)),
        obj("Figure", position=FIGURE_AT, scale=FIGURE_SCALE, components={
            "Animator": {"controller": "controllers/might_figure.json"},
            "AudioSource": {},
            "CharacterMight": {"enabled": False, "animator": "Stage/Figure#Animator",
                               "audioSource": "Stage/Figure#AudioSource",
                               "sfx_might_breaking": sound("might_strike"), "sfx_might_failed": sound("might_groan")},
            "MightPose": {"animator": "Stage/Figure#Animator", "body": "Stage/Figure/Body",
                          "arm": "Stage/Figure/Body/Arm", "aura": "Stage/Figure/Aura#SpriteRenderer",
                          "armRestAngle": 0, "armLoadedAngle": 160},
        }, children=[aura, body]),
    ])


def breakable(index):
    stem, name, limit, break_sound = LEVELS[index]
    chips = obj("Chips", position=[0, 160], components={"ParticleEffect": {
        "duration": 0.2, "rate": 0, "burst": 40, "lifetime": 1.1, "speed": 900, "spread": 160, "direction": 90,
        "gravity": 1800, "startSize": 44, "endSize": 20, "sprite": art("might/%s_chip.svg" % stem), "sortingOrder": 30,
        "speedSpread": 0.7, "sizeSpread": 0.6, "lifetimeSpread": 0.4, "angleRange": 360}})
    dust = obj("Dust", position=[0, 60], components={"ParticleEffect": {
        "duration": 0.2, "rate": 0, "burst": 14, "lifetime": 0.9, "speed": 240, "spread": 120, "direction": 90,
        "startSize": 120, "endSize": 260, "startColor": [0.9, 0.85, 0.75, 0.6], "endColor": [0.9, 0.85, 0.75, 0],
        "sprite": art("fx/smoke.svg"), "sortingOrder": 29}})
    return obj(name, position=OBJECT_AT, scale=OBJECT_SCALE, active=False, components={"BrokenObject": {
        "broken_object": "%s/Intact" % name, "vfx_broken": "%s/Chips#ParticleEffect" % name,
        "sfx_broken": sound(break_sound), "limited_bar": limit, "limited_signal": limit_signal(limit)}},
        children=[obj("Remains", components=sprite("might/%s_remains.svg" % stem, 5)),
                  obj("Intact", components=sprite("might/%s.svg" % stem, 6)), chips,
                  obj("Dust Burst", children=[dust])])


# The match's buttons click on the interface's own source, the level select's on the menu's.
CLICK_MATCH = "Interface#AudioSource"
CLICK_MENU = "Menu#AudioSource"


def panel_button(name, art_name, y, target, operation, argument=None, to_menu=False):
    b = clicking(button(target, operation, argument), CLICK_MATCH)
    tint = None
    if to_menu:
        b["UIButton"]["interactable"] = MENU_READY
        tint = MENU_TINT
    return ui(name, {"pos": (0, y), "size": size(art_name)}, image(art_name, color=tint, raycast=True), b,
              scale=[0.85, 0.85])


def controls():
    spots = [("HPLeft", "touch/punch_hl.svg", (170, 420), (0, 0)), ("LPLeft", "touch/punch_ll.svg", (410, 200), (0, 0)),
             ("HPRight", "touch/punch_hr.svg", (-170, 420), (1, 0)), ("LPRight", "touch/punch_lr.svg", (-410, 200), (1, 0)),
             ("SpaceBar", "touch/block.svg", (0, 150), (0.5, 0))]
    return ui("Controls", FULL, active=False,
              children=[touch(n, a, p, anc, 260 if n == "SpaceBar" else 220) for n, a, p, anc in spots])


def interface():
    meter = ui("Bars", {"anchor": (0.5, 1), "pos": (0, -240), "size": size("might/meter_frame.svg")},
               image("might/meter_frame.svg"), active=False, children=[
                   ui("Fill", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (24, 0), "size": (952, 44)},
                      image("might/meter_fill.svg", fillMethod="Horizontal", fillAmount=0.0)),
                   ui("Limit", {"pos": (0, 0), "size": size("might/limit_marker.svg")}, image("might/limit_marker.svg"))])
    game = ui("Game", FULL, children=[
        ui("Name", {"anchor": (0.5, 1), "pos": (0, -90), "size": size("might/name_plate.svg")},
           image("might/name_plate.svg"), children=[ui("Label", FULL, text("", 60, color=[1, 0.8, 0.2, 1]))]),
        ui("Counter", {"anchor": (0, 1), "pos": (150, -150), "size": size("might/counter.svg")},
           image("might/counter.svg"), children=[ui("Seconds", FULL, text("", 100))]),
        meter,
        ui("Hints", {"anchor": (0.5, 1), "pos": (0, -350), "size": (10, 10)}, scale=[0.7, 0.7], children=[
            ui("Tap", {"size": size("might/hint_tap.svg")}, image("might/hint_tap.svg"), active=False),
            ui("Strike", {"size": size("might/hint_strike.svg")}, image("might/hint_strike.svg"), active=False)]),
        ui("Pause Button", {"anchor": (1, 1), "pivot": (1, 1), "pos": (-30, -30), "size": size("ui/pause_button.svg")},
           image("ui/pause_button.svg", raycast=True), clicking(button(GM, "Pause"), CLICK_MATCH)),
        controls(),
    ])
    banners = ui("Banners", FULL, children=[
        ui(n, {"anchor": (0.5, 1), "pos": (0, -300), "size": size(a)}, image(a), active=False)
        for n, a in (("Ready", "might/banner_ready.svg"), ("Smashed", "might/banner_smashed.svg"),
                     ("Too Weak", "might/banner_too_weak.svg"))])
    # Beside the strongman, under the banner, so his failed pose stays in view.
    lose = ui("Lose Panel", {"pos": (420, -110), "size": size("might/lose_panel.svg")}, image("might/lose_panel.svg"),
              focus_group(MATCH_FOCUS, back_actions=[]), active=False, children=[
                  panel_button("Retry", "might/button_retry.svg", 90, GM, "ResetGame"),
                  panel_button("Levels", "might/button_levels.svg", -50, GM, "StartNewScene", "MC MENU"),
                  panel_button("Menu", "ui/button_menu.svg", -190, GM, "BackToMenu", to_menu=True)])
    # Escape (and the pad's Start) already resumes: the panel has no key of its own for that.
    pause = ui("Pause", {"size": size("ui/pause_panel.svg")}, image("ui/pause_panel.svg"),
               focus_group(MATCH_FOCUS, back_actions=[]), active=False, children=[
        panel_button("Resume", "ui/button_resume.svg", 65, GM, "Pause"),
        # The settings panel opens over the paused match.
        ui("Settings", {"pos": (0, -45), "size": size("menus/button.svg")}, image("menus/button.svg", raycast=True),
           clicking(button("Interface#SettingsOpener", "Open"), CLICK_MATCH),
           children=[ui("Label", FULL, text("SETTINGS", 50))], scale=[0.78, 0.78]),
        panel_button("Levels", "might/button_levels.svg", -150, GM, "StartNewScene", "MC MENU"),
        panel_button("Menu", "ui/button_menu.svg", -255, GM, "BackToMenu", to_menu=True)])
    fader = ui("Fader", FULL, image(None, color=[0, 0, 0, 1]))
    return obj("Interface", components={"Canvas": {}, "PointerReceiver": {"enabled": False}, "SettingsOpener": {}, "AudioSource": {"pitchVariation": PITCH_VARIATION},
                                        "Animator": {"controller": "controllers/might_match.json"}},
               children=[game, banners, lose, pause, fader, focus_frame()])


def match_scene(index):
    objects = [breakable(index)]
    refs = ["%s#BrokenObject" % LEVELS[i][1] if i == index else None for i in range(len(LEVELS))]
    manager = obj("Match", components={"MightGameManager": {
        "animator": "Interface#Animator", "characterMight": "Stage/Figure#CharacterMight",
        "canvas_raycast": "Interface#PointerReceiver", "maxTimeMight": COUNTDOWN,
        "ui_counter": "Interface/Game/Counter/Seconds#UIText", "ui_name_broken": "Interface/Game/Name/Label#UIText",
        "ui_might_filed": "Interface/Game/Bars/Fill#UIImage", "ui_might_limited": "Interface/Game/Bars/Limit#UIRect",
        "ui_game": "Interface/Game", "ui_pause": "Interface/Pause", "ui_healths": "Interface/Game/Bars",
        "ui_controls": "Interface/Game/Controls",
        "sfx_start_might": sound("voice_might_start"), "sfx_win": sound("voice_might_win"),
        "sfx_lose": sound("voice_might_lose"), "sfx_applause": sound("might_applause"),
        "sfx_saying_ooh": sound("might_ooh"), "brokenObjects": refs}})
    scene = [include("persistent"), camera_rig(), obj("Controls", components={"ControlsManager": {"followLastInput": True}}),
             sfx(), figure(), *objects, manager, interface()]
    return write_json("scenes/%s.json" % SCENES[index], {"objects": scene})


def fit(wh, box):
    k = box / max(wh)
    return (round(wh[0] * k), round(wh[1] * k))


def level_card(index, x):
    stem, name, _, _ = LEVELS[index]
    card = "Canvas/Levels/Level %d" % index
    play = ui("Play", FULL, image("might/level_card.svg", raycast=True),
              clicking({"UIButton": {"onClick": [call(MENU, "SelectLevel", index),
                                                  call(MENU, "StartNewScene", SCENES[index])]}}, CLICK_MENU),
              active=False, children=[
                  ui("Picture", {"pos": (0, 30), "size": fit(size("might/%s.svg" % stem), 180)},
                     image("might/%s.svg" % stem)),
                  ui("Number", {"anchor": (0.5, 1), "pos": (0, -34), "size": (120, 60)}, text(str(index + 1), 46)),
                  ui("Name", {"pos": (0, -150), "size": (300, 60)}, text(name, 36, color=[1, 0.8, 0.2, 1]))])
    # Won with the hold-to-tap assist: said in words on the card.
    assisted = ui("Assisted", {"pos": (0, -88), "size": (250, 46)}, image(None, color=[0.05, 0.02, 0.08, 0.85]),
                  children=[ui("Words", FULL, text("ASSISTED", 36, color=[0.75, 0.9, 1, 1]))], active=False)
    play["children"].append(assisted)
    lock = ui("Lock", FULL, image("might/lock.svg"),
              {"MightLevel": {"ui_button_level": card + "/Play", "ui_assisted": card + "/Play/Assisted"}})
    return ui("Level %d" % index, {"pos": (x, -40), "size": size("might/level_card.svg")}, children=[play, lock])


def menu_scene():
    count = len(LEVELS)
    cards = [level_card(i, (i - (count - 1) / 2) * 350) for i in range(count)]
    # The marker shows once a level is chosen (keys or a press).
    marker = ui("Marker", {"pos": (0, -40), "size": size("might/select_marker.svg")}, image("might/select_marker.svg"),
                active=False)
    back = ui("Back", {"anchor": (0, 1), "pivot": (0, 1), "pos": (40, -40), "size": size("might/button_back.svg")},
              image("might/button_back.svg", color=MENU_TINT, raycast=True),
              clicking({"UIButton": {"onClick": [call(MENU, "BackMenu")], "interactable": MENU_READY}}, CLICK_MENU),
              scale=[0.8, 0.8])
    hint = ui("Hint", {"anchor": (0.5, 0), "pos": (0, 90), "size": (1400, 60)},
              text("TAP A LEVEL  -  OR  ARROWS AND ENTER", 36, color=[1, 1, 1, 0.7]))
    assist_on = ui("Assist On", {"anchor": (0.5, 0), "pos": (0, 170), "size": (1100, 56)},
                   image(None, color=[0.05, 0.02, 0.08, 0.8]),
                   children=[ui("Words", FULL, text("HOLD-TO-TAP ASSIST ON: HOLD A PUNCH TO FILL", 36,
                                                    color=[0.75, 0.9, 1, 1]))], active=False)
    canvas = obj("Canvas", components={"Canvas": {}, "Animator": {"controller": "controllers/might_menu.json"}},
                 children=[ui("Background", FULL, image("might/menu_bg.svg")),
                           ui("Levels", FULL, {"MightLevelManager": {}}, children=cards + [marker]),
                           back, hint, assist_on, ui("Fader", FULL, image(None, color=[0, 0, 0, 1])), focus_frame()])
    # Arrows move between the open levels' cards, Enter plays, Escape goes back.
    keys = focus_group(MENU_FOCUS, back=[call(MENU, "BackMenu")] if MENU_READY else None,
                       buttons=["Canvas/Levels/Level %d/Play#UIButton" % i for i in range(count)])
    manager = obj("Menu", components={**keys, "AudioSource": {"pitchVariation": PITCH_VARIATION}, "MightMenuManager": {
        "animator": "Canvas#Animator", "level": -1, "ui_button_select": "Canvas/Levels/Marker",
        "ui_assist_on": "Canvas/Assist On",
        "levels": ["Canvas/Levels/Level %d/Lock#MightLevel" % i for i in range(count)]}})
    music = obj("Music", components={"AudioSource": {
        "clip": sound("music_menu"), "loop": True, "playOnAwake": True, "volume": 0.5, "bus": "music"}})
    return write_json("scenes/MC MENU.json", {"objects": [
        include("persistent"), obj("Main Camera", components={"Camera": {"background": [0.05, 0.03, 0.06, 1]}}),
        canvas, manager, music]})


def all_scenes():
    for i in range(len(LEVELS)):
        match_scene(i)
    menu_scene()
