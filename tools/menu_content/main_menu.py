"""The main menu scene "MAIN MENU": the stage with every character's standing
figure, and the menu canvas with its main, character and credits panels, the
quit question and the first-visit intro."""
from fight_content.common import PITCH_VARIATION, FULL, GOLD, TITLE_EDGE, colour, art, call, image, include, obj, size, sound, sprite, text, ui, write_json
from menu_content.widgets import focus_frame, focus_group, label_button, overlay, panel, scene_ready, show

MENU = "Menu#MenuManager"
CLICK = call("Menu#AudioSource", "PlayOneShot", "sounds/ui_click.wav")
MARKER = "Menu/Focus#UIRect"
MIGHT_SCENE = "MC MENU"
# The shooter's menu scene; its button lights up once the scene is built.
SHOOTER_SCENE = "SHOOTER MENU"
# SceneType warning, as scene events pass it.
WARNING_TYPE = 0
FIGURE_SCALE = 0.8
# The figure's feet stand on the stage, near the screen's bottom edge.
FEET_Y = -500
# The figures' own rig puts the feet 135 units above their origin, as in the fight.
FEET_ABOVE_ORIGIN = 135


def fit(art_name, box):
    """The art's size scaled to fit a square box, keeping its shape."""
    w, h = size(art_name)
    k = box / max(w, h)
    return (round(w * k), round(h * k))


def figure(ch):
    return include(ch.figure_template, name=ch.name, position=[0, FEET_Y - FEET_ABOVE_ORIGIN * FIGURE_SCALE],
                   scale=FIGURE_SCALE)


def stage(characters):
    return obj("Stage", components={"Animator": {"controller": "controllers/menu_stage.json"}}, children=[
        obj("Backdrop", position=[-960, -540], components=sprite("menus/menu_bg.svg", -100)),
        obj("Figures", children=[figure(ch) for ch in characters]),
        # The starting character's picture beside its name.
        obj("Sprite Punch", position=[700, -240], scale=round(200 / max(size(characters[0].punch_picture)), 4),
            components=sprite(characters[0].punch_picture, 20)),
    ])


def main_panel():
    y0, step = 350, 100
    entries = [
        ("Play", "PLAY", [call(MENU, "StartTutorial")], True),
        ("Characters", "CHARACTERS", [call(MENU, "StartCharacter")], True),
        ("Settings", "SETTINGS", [call("Menu#SettingsOpener", "Open")], True),
        ("Might", "MIGHT", [call(MENU, "StartNewScene", MIGHT_SCENE)], scene_ready(MIGHT_SCENE)),
        ("Shooter", "SHOOTER", [call(MENU, "StartNewScene", SHOOTER_SCENE)], scene_ready(SHOOTER_SCENE)),
        ("Credits", "CREDITS", [call(MENU, "AnimFlick"), show("Menu/Main Panel", False), show("Menu/Credits")], True),
        ("More Games", "MORE GAMES", [call(MENU, "MoreGame")], True),
        ("Exit", "EXIT", [show("Menu/Quit")], True),
    ]
    buttons = [label_button(n, label, (0, y0 - i * step), calls, ready, scale=0.72, click=CLICK)
               for i, (n, label, calls, ready) in enumerate(entries)]
    return panel("Main Panel", "menus/panel.svg", {"anchor": (0, 0.5), "pos": (370, -40)}, buttons,
                 [focus_group(MARKER, back=[show("Menu/Quit")])])


def characters_panel(characters):
    cards = []
    for ch in characters:
        calls = [call(MENU, "SelectCharacter", ch.index), call(MENU, "PlayAnimCharacter"),
                 call(MENU, "UpdateMusicCharacter")]
        cards.append(ui(ch.name, {"pos": (0, 230 - ch.index * 240), "size": size("menus/card.svg")},
                        image("menus/card.svg", raycast=True), {"UIButton": {"onClick": calls}}, children=[
                            ui("Picture", {"pos": (0, 14), "size": fit(ch.button_picture, 190)},
                               image(ch.button_picture)),
                            ui("Label", {"pos": (0, -100), "size": (280, 56)}, text(ch.name, 43))],
                        scale=[0.85, 0.85]))
    marker = ui("Marker", {"size": size("menus/select_marker.svg")}, image("menus/select_marker.svg"),
                scale=[0.85, 0.85])
    column = ui("Cards", {"pos": (0, 40), "size": (300, 760)}, children=cards + [marker])
    picture = ui("Select", {"anchor": (1, 0.5), "pos": (-330, 80), "size": fit(characters[0].select_picture, 560)},
                 image(characters[0].select_picture))
    back = label_button("Back", "BACK", (0, -370), [call(MENU, "StartMenu")], scale=0.6, click=CLICK)
    fight = label_button("Fight", "FIGHT!", (0, 0), [call(MENU, "StartTutorial")], anchor=(1, 0), scale=0.75,
                         click=CLICK)
    fight["components"]["UIRect"]["anchoredPosition"] = [-330, 290]
    left = panel("Roster", "menus/panel.svg", {"anchor": (0, 0.5), "pos": (370, -40)}, [column, back])
    return ui("Characters", FULL, {"UI_Menu": {"enabled_actions": [call(MENU, "UpdateButtonSelectCharacter")]}},
              focus_group(MARKER, back=[call(MENU, "StartMenu")]),
              children=[left, ui("Title", {"anchor": (0.5, 1), "pos": (250, -90), "size": (1300, 144)},
                                 text("CHOOSE YOUR BOSS", 110, color=colour(GOLD), outline=TITLE_EDGE), scale=[0.7, 0.7]),
                        picture, fight], active=False)


CREDITS = [
    ("BOSSBRAWL", 64),
    ("A game by Brambleforge", 36),
    ("Code, art and sound:", 36),
    ("the Brambleforge team", 36),
    ("Voices: espeak-ng", 36),
    ("Thanks for playing!", 36),
]


def credits_panel():
    lines = [ui("Line %d" % i, {"pos": (0, 320 - i * 75), "size": (560, 70)}, text(t, f))
             for i, (t, f) in enumerate(CREDITS)]
    warning = label_button("Warning", "LIGHTS WARNING", (0, -200),
                           [call("Menu#ScreenChange", "LoadingScene", WARNING_TYPE)], scale=0.8, font=38,
                           click=CLICK)
    back = label_button("Back", "BACK", (0, -330), [call(MENU, "StartMenu")], scale=0.72, click=CLICK)
    return panel("Credits", "menus/panel.svg", {"anchor": (0, 0.5), "pos": (370, -40)}, lines + [warning, back],
                 [focus_group(MARKER, back=[call(MENU, "StartMenu")])], active=False)


def quit_question():
    stay = label_button("Stay", "STAY", (-220, -110), [show("Menu/Quit", False)], scale=0.7, click=CLICK)
    leave = label_button("Quit", "QUIT", (220, -110), [call(MENU, "ExitGame")], scale=0.7)
    box = panel("Box", "menus/panel_wide.svg", {}, [
        ui("Question", {"pos": (0, 90), "size": (900, 120)}, text("LEAVE THE RING?", 72)), stay, leave])
    # Staying is focused first: a quick double press never quits by mistake.
    return ui("Quit", FULL, image(None, color=[0, 0, 0, 0.6], raycast=True),
              focus_group(MARKER, back=[show("Menu/Quit", False)],
                          buttons=["Menu/Quit/Box/Stay#UIButton", "Menu/Quit/Box/Quit#UIButton"]),
              children=[box], active=False)


def intro():
    title = ui("Title", {"anchor": (0.5, 1), "pos": (0, -200), "size": size("menus/logo.svg")},
               image("menus/logo.svg"))
    return ui("Intro", FULL, {
        "IntroMenu": {"actions": [call(MENU, "AnimFlick")],
                      "character": [call(MENU, "PlayAnimCharacter")],
                      "finishAction": [show("Menu/Intro", False), show("Menu/Logo"), show("Menu/Main Panel")]},
        "Animator": {"controller": "controllers/menu_intro.json"}},
        children=[overlay("Curtain", [0, 0, 0, 1], active=True), title])


def menu(characters):
    records = []
    for ch in characters:
        records.append({
            "figure": ch.figure_path + "#Animator",
            "sprite_punch": art(ch.punch_picture),
            "ui_char_select": art(ch.select_picture),
            "ui_char_button": "Menu/Characters/Roster/Cards/" + ch.name,
            "name": ch.name,
            "anim_name": ch.pose,
            "sfx_music": sound(ch.music),
            "sfx_start_voice": sound(ch.start_voice),
            "sfx_finish_voice": sound(ch.finish_voice),
        })
    manager = {
        "intromenu": "Menu/Intro#IntroMenu",
        "animator": "Menu#Animator",
        "animatorCamera": "Stage#Animator",
        "audioSource": "Menu#AudioSource",
        "audioSourceMusic": "Menu/Music#AudioSource",
        "ui_main_menu": "Menu/Main Panel",
        "ui_characters": "Menu/Characters",
        "ui_credits": "Menu/Credits",
        "default_character": 0,
        "ui_button_select": "Menu/Characters/Roster/Cards/Marker",
        "sprite_punch": "Stage/Sprite Punch#SpriteRenderer",
        "ui_character_name": "Menu/Name#UIText",
        "ui_screen_select": "Menu/Characters/Select#UIImage",
        "characters": records,
    }
    logo = ui("Logo", {"anchor": (0, 1), "pivot": (0, 1), "pos": (60, -40), "size": size("menus/logo.svg")},
              image("menus/logo.svg"), scale=[0.42, 0.42], active=False)
    name = ui("Name", {"anchor": (1, 0), "pivot": (1, 0), "pos": (-60, 60), "size": (620, 110)},
              text(characters[0].name, 84, color=[1, 0.85, 0.3, 1], alignment=2))
    return obj("Menu", components={
        "Canvas": {"size": [1920, 1080]},
        "MenuManager": manager,
        "ScreenChange": {},
        # The Settings button opens the panel over the menu.
        "SettingsOpener": {},
        "Animator": {"controller": "controllers/menu.json"},
        "AudioSource": {"pitchVariation": PITCH_VARIATION}},
        children=[
            obj("Music", components={"AudioSource": {"loop": True, "volume": 0.5, "bus": "music"}}),
            logo, name,
            main_panel_inactive(),
            characters_panel(characters), credits_panel(), quit_question(),
            intro(),
            overlay("Flash", [1, 1, 1, 0], flash=True), overlay("Fader", [0, 0, 0, 0]),
            focus_frame(),
        ])


def main_panel_inactive():
    # Shown by the intro's end (at once on every later visit).
    p = main_panel()
    p["active"] = False
    return p


def main_menu(characters):
    camera = obj("Main Camera", components={"Camera": {"background": [0.03, 0.02, 0.05, 1]}})
    return write_json("scenes/MAIN MENU.json", {"objects": [
        include("persistent"), camera, stage(characters), menu(characters)]})
