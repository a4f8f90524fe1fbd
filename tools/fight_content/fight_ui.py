"""The fight's interface canvas: bars, score, chain badge, touch controls, the
fatality row, banners, pause and end panels and the full-screen overlays."""
from fight_content.common import (BANNER_EDGE, FULL, PITCH_VARIATION, MENU_TINT, button, colour, focus_frame, focus_group,
                                  image, menu_button, obj, size, text, ui)
from fight_content.common import clicking as click_on

TOP_LEFT = {"anchor": (0, 1), "pivot": (0, 1)}
TOP_RIGHT = {"anchor": (1, 1), "pivot": (1, 1)}
BAR_SCALE = 0.78
GM = "Game Manager#GameManager"
# The keyboard and gamepad focus of the pause and end panels.
FOCUS = "Interface/Focus#UIRect"
# Light enough that a fist under a control still reads.
DARK = [0, 0, 0, 0.3]
# Every button of the interface's panels clicks, on the interface's own sound source.
CLICK_SOURCE = "Interface#AudioSource"


# Design pixels at the inner end of a frame kept for its words, clear of the fill.
TAG_ROOM = 96


def bar(name, frame, fill, fill_size, inset, corner, pos, fill_origin=0, extra=(), tag_inside=False):
    words = "HP" if "health" in fill else "RAGE"
    if tag_inside:
        # Inside the frame where the score panel would hide it (the boss's health): the fill
        # starts after the words, so they stand on the frame's dark track, never on the fill.
        inset, fill_size = (inset[0] + TAG_ROOM, inset[1]), (fill_size[0] - TAG_ROOM, fill_size[1])
        tag = ui("Tag", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (inset[0] - TAG_ROOM, 0),
                         "size": (TAG_ROOM, 60)}, text(words, 46))
    else:
        # Which bar it is, in words at its end toward the middle: not by its colour alone.
        inner_end = (1, 0.5) if corner is TOP_LEFT else (0, 0.5)
        away = 12 if corner is TOP_LEFT else -12
        tag = ui("Tag", {"anchor": inner_end, "pivot": (1 - inner_end[0], 0.5), "pos": (away, 0),
                         "size": (150, 60)}, text(words, 46, alignment=0 if corner is TOP_LEFT else 2))
    fill_obj = ui("Fill", {"anchor": (0, 1), "pivot": (0, 1), "pos": inset, "size": fill_size},
                  image(fill, fillMethod="Horizontal", fillAmount=1.0 if "health" in fill else 0.0,
                        fillOrigin=fill_origin))
    return ui(name, dict(corner, pos=pos, size=size(frame)), image(frame),
              children=[fill_obj, tag] + list(extra), scale=[BAR_SCALE, BAR_SCALE])


def flag(animated):
    comps = [image("ui/rage_flag.svg")]
    if animated:
        comps.append({"Animator": {"controller": "controllers/rage_flag.json"}})
    # Hangs under its rage meter, at the end toward the screen's middle.
    corner = {"anchor": (0, 0), "pivot": (0, 1)} if animated else {"anchor": (1, 0), "pivot": (1, 1)}
    return ui("Flag", dict(corner, pos=(0, -6), size=size("ui/rage_flag.svg")), *comps, active=False)


def rage_glow():
    """The player's rage bar burns while the rage runs (the interface's RageMode)."""
    return ui("Glow", {"anchor": (0.5, 0.5), "size": (760, 150)},
              image("fx/hit_flash.svg", color=[1, 0.6, 0.1, 0.7]), active=False)


def bars():
    health_y, rage_y = -24, -24 - 74 * BAR_SCALE - 8
    rage_fill = (510, 34)
    return [
        bar("Player Health", "ui/health_frame.svg", "ui/health_fill_player.svg", (740, 40), (20, -17),
            TOP_LEFT, (30, health_y)),
        bar("Player Rage", "ui/rage_frame.svg", "ui/rage_fill_player.svg", rage_fill, (15, -15),
            TOP_LEFT, (30, rage_y), extra=[flag(False), rage_glow()]),
        # The boss's bars drain toward the screen's edge.
        bar("Boss Health", "ui/health_frame.svg", "ui/health_fill_boss.svg", (740, 40), (20, -17),
            TOP_RIGHT, (-160, health_y), fill_origin=1, tag_inside=True),
        bar("Boss Rage", "ui/rage_frame.svg", "ui/rage_fill_boss.svg", rage_fill, (15, -15),
            TOP_RIGHT, (-160, rage_y), fill_origin=1, extra=[flag(True)]),
    ]


def cue_labels():
    """What the warning sounds say, in words under each side's bars (shown by the interface's
    danger and rage-ready states), so a muted fight warns as loudly."""
    y = -24 - 74 * BAR_SCALE - 10 - 64 * BAR_SCALE - 6
    # Light enough to stay readable when red and green look alike.
    gold, red = [1, 0.9, 0.45, 1], [1, 0.74, 0.7, 1]

    def label(name, words, corner, x, color):
        # A dark backing keeps the words readable over the red danger vignette.
        return ui(name, dict(corner, pos=(x, y), size=(300, 48)), image(None, color=[0.05, 0.02, 0.08, 0.7]),
                  children=[ui("Words", FULL, text(words, 36, color=color))], active=False)
    # The rage's key as the player has bound it, or its pad button once the pad is in use; kept
    # by the cues' group, which is there while the cue is hidden too.
    rage = "Interface/Game/Cues/Player Rage Ready"
    hint = {"KeyHint": {"label": rage + "/Words#UIText", "actions": ["Rage"], "format": "RAGE READY (%)",
                        "device": "LastUsed", "box": rage + "#UIRect"}}
    return ui("Cues", FULL, hint, children=[
        label("Player Danger", "LOW HEALTH", TOP_LEFT, 30, red),
        label("Player Rage Ready", "", TOP_LEFT, 345, gold),
        label("Boss Danger", "BOSS HURT", TOP_RIGHT, -160, red),
        label("Boss Rage Ready", "BOSS RAGE", TOP_RIGHT, -475, gold),
    ])


def touch(name, art_name, pos, anchor, px=220):
    """A touch control: a dark disc (tinted by the button group) with its icon."""
    icon = ui("Icon", FULL, image(art_name))
    return ui(name, {"anchor": anchor, "pos": pos, "size": (px, px)},
              image("fx/dot.svg", color=DARK, raycast=True), {"VirtualButton": {"buttonName": name}},
              children=[icon])


# In a column at each edge, clear of the fists (each arm starts some 230 px in from its edge).
CONTROLS = [("HPLeft", "touch/punch_hl.svg", (115, 590), (0, 0)),
            ("LPLeft", "touch/punch_ll.svg", (115, 370), (0, 0)),
            ("SpaceBar", "touch/block.svg", (125, 140), (0, 0)),
            ("HPRight", "touch/punch_hr.svg", (-115, 590), (1, 0)),
            ("LPRight", "touch/punch_lr.svg", (-115, 370), (1, 0))]


def controls():
    buttons = [touch(n, a, p, anc, 230 if n == "SpaceBar" else 200) for n, a, p, anc in CONTROLS]
    rage = ui("Rage Button", {"anchor": (1, 0), "pos": (-125, 140), "size": size("ui/rage_button.svg")},
              image("ui/rage_button.svg", raycast=True),
              button("Player#CharacterBehaviour", "StartRage"), active=False)
    # The interface's Finish_Him hides the fight pad and shows the fatality pad. Both are empty
    # here, where the punch buttons fight and spell the code alike; the shooter's fills them.
    pads = [ui("Fight Pad", FULL), ui("Fatality Pad", FULL, active=False)]
    # Switched on by the match's opening, so nothing reacts before the fight is live.
    return ui("Controls", FULL, {"PointerReceiver": {"enabled": False}}, touch_layout(
        "Interface/Game/Controls", [n for n, _, _, _ in CONTROLS], ["Rage Button"], "Interface#UIButtons"),
        children=buttons + [rage] + pads)


def touch_layout(path, names, moved=(), shown=None):
    """The player's size, opacity and left-handed mirror on the touch buttons below `path`."""
    layout = {"buttons": ["%s/%s#UIRect" % (path, n) for n in list(names) + list(moved)],
              "discs": ["%s/%s#UIImage" % (path, n) for n in names]}
    if shown:
        layout["shown"] = shown
    return {"TouchLayout": layout}


def game_group():
    score = ui("Score", {"anchor": (0.5, 1), "pivot": (0.5, 1), "pos": (0, -20),
                         "size": size("ui/score_panel.svg")}, image("ui/score_panel.svg"),
               children=[ui("Points", dict(FULL, size=(0, -30)), text("0 pts", 54))])
    # Above the left fist, clear of the touch controls' column.
    hits = ui("Hits", {"anchor": (0, 0.5), "pos": (400, 190), "size": size("ui/chain_badge.svg")},
              image("ui/chain_badge.svg"), children=[ui("Count", FULL, text("", 40))], active=False)
    pause = ui("Pause Button", {"anchor": (1, 1), "pivot": (1, 1), "pos": (-30, -30), "size": (120, 120)},
               image("ui/pause_button.svg", raycast=True), clicking(button(GM, "Pause")))
    # The call to finish him goes with the fight's HUD, which hides the moment the fatality's
    # code is in: it never hangs over the fatality.
    finish_him = banner("Finish Him", BANNER_Y)
    return ui("Game", FULL, children=bars() + [cue_labels(), score, hits, controls(), pause, finish_him])


def fatality_row(b):
    step = 170
    first = -step * (len(b.fatality_tokens) - 1) / 2
    tokens = []
    for i, tok in enumerate(b.fatality_tokens):
        art_name = "ui/token_%s.svg" % tok.lower()
        press = ui("press", FULL, image("ui/token_pressed.svg"), active=False)
        tokens.append(ui(tok, {"pos": (first + i * step, 0), "size": size(art_name)}, image(art_name),
                         children=[press]))
    return ui("Fatality Row", {"pos": (0, -170), "size": (step * len(b.fatality_tokens), 160)},
              children=tokens, active=False)


def finish_timer(b):
    """The seconds left to enter the code, under the row, for as long as the phase lasts."""
    return ui("Finish Timer", {"pos": (0, -320), "size": (200, 104)}, image(None, color=[0.05, 0.02, 0.08, 0.7]),
              children=[ui("Seconds", FULL, text(str(round(b.timeFatality)), 80, color=[1, 0.85, 0.3, 1]))],
              active=False)


# A banner's words, their colour and the width they had as lettering: one line, the
# game's font as large as fits (at 1920 wide, about 210 px; smaller when the language's
# words are longer). The fight's banners stand 120 px above the screen's middle.
BANNERS = {"Finish Him": ("FINISH HIM!", "#ff3a2a", 1305), "Fatality": ("FATALITY!", "#ff2a2a", 1216),
           "Fight": ("FIGHT!", "#ffd23a", 766), "You Win": ("YOU WIN!", "#ffd23a", 1063),
           "Congratulations": ("CONGRATULATIONS!", "#ffd23a", 1852), "Game Over": ("GAME OVER", "#ff3a2a", 1404)}
BANNER_H = 270
BANNER_Y = 120


def banner_words(name, k=1.0, font=200):
    """A banner's words as a text part, and the box they had (w, h) at scale k."""
    words, color, w = BANNERS[name]
    return (text(words, round(font * k), color=colour(color), outline=BANNER_EDGE),
            (round(w * k), round(BANNER_H * k)))


def banner(name, y, k=1.0):
    words, box = banner_words(name, k)
    return ui(name, {"pos": (0, y), "size": box}, words, active=False)


# The win screen, top to bottom: YOU WIN!, the end panel (drawn at END_PANEL_SCALE), then
# CONGRATULATIONS!, each clear of the others and of the screen's edges.
END_PANEL_Y = 20
END_PANEL_SCALE = 0.72


def banners():
    return ui("Banners", FULL, children=[
        banner("Fight", BANNER_Y),
        banner("Fatality", BANNER_Y),
        banner("You Win", 410, 0.78),
        banner("Congratulations", -410, 0.7),
    ])


def clicking(b):
    return click_on(b, CLICK_SOURCE)


# Large enough for MORE GAMES at the readable minimum on a phone.
PANEL_BUTTON = 0.9


def panel_button(name, art_name, y, operation):
    if operation == "StartMenu":
        return ui(name, {"pos": (0, y), "size": size(art_name)},
                  image(art_name, color=MENU_TINT, raycast=True), clicking(menu_button(GM)),
                  scale=[PANEL_BUTTON] * 2)
    return ui(name, {"pos": (0, y), "size": size(art_name)}, image(art_name, raycast=True),
              clicking(button(GM, operation)), scale=[PANEL_BUTTON] * 2)


def end_panel():
    return ui("End Panel", {"pos": (0, END_PANEL_Y), "size": size("ui/end_panel.svg")},
              image("ui/end_panel.svg", raycast=True), focus_group(FOCUS, back_actions=[]), children=[
                  # In the panel's dark box.
                  ui("Score", {"pos": (0, 95), "size": (700, 120)}, text("0 pts", 80)),
                  panel_button("Replay", "ui/button_replay.svg", -70, "ResetGame"),
                  panel_button("Menu", "ui/button_menu.svg", -185, "StartMenu"),
                  panel_button("More Games", "ui/button_more.svg", -300, "MoreGame"),
              ], active=False)


def pause_panel():
    # Escape (and the pad's Start) already resumes: the panel has no key of its own for that.
    # The whole screen dims behind the panel, so the paused fight reads as paused.
    return ui("Pause Panel", FULL, image(None, color=[0.02, 0.01, 0.05, 0.6], raycast=True),
              focus_group(FOCUS, back_actions=[]), children=[
                  ui("Art", {"size": size("ui/pause_panel.svg")}, image("ui/pause_panel.svg")),
                  # Resume toggles back, which also brings back the game's sounds and group.
                  panel_button("Resume", "ui/button_resume.svg", -30, "Pause"),
                  # Over the paused fight; the fight stays paused beneath it.
                  ui("Settings", {"pos": (0, -145), "size": size("menus/button.svg")},
                     image("menus/button.svg", raycast=True), clicking(button("Interface#SettingsOpener", "Open")),
                     children=[ui("Label", FULL, text("SETTINGS", 50))], scale=[0.78, 0.78]),
                  panel_button("Menu", "ui/button_menu.svg", -255, "StartMenu"),
              ], active=False)


def overlay(name, art_name=None, color=None, **fields):
    return ui(name, FULL, image(art_name, color=color, **fields), active=False)


def interface(b):
    control_images = ["Interface/Game/Controls/%s#UIImage" % n for n, _, _, _ in CONTROLS]
    return obj("Interface", components={
        "Canvas": {"size": [1920, 1080], "sortOrder": 0},
        "Animator": {"controller": "controllers/interface.json"},
        "AudioSource": {"pitchVariation": PITCH_VARIATION},
        "SettingsOpener": {},
        # The touch controls fade in once the fight is live (interface clips call it).
        "UIButtons": {"ui_buttons": control_images}}, children=[
                  overlay("Danger Vignette", "ui/damage_flash.svg", [1, 1, 1, 0.3]),
                  overlay("Rage Tint", "ui/damage_flash.svg", [1, 0.5, 0.1, 0.3]),
                  overlay("Player Rage Tint", "ui/damage_flash.svg", [1, 0.75, 0.15, 0.35]),
                  game_group(),
                  # Fainter as the player reduces motion.
                  overlay("Damage Flash", "ui/damage_flash.svg", [1, 0, 0, 0], flash=True),
                  overlay("Blood Screen", "ui/blood_overlay.svg", [1, 1, 1, 0.85]),
                  fatality_row(b), finish_timer(b),
                  banners(),
                  end_panel(),
                  pause_panel(),
                  overlay("Fader", color=[0, 0, 0, 1]),
                  focus_frame(),
              ])
