"""The screens around the fight: the loading screen and the game-over screen."""
from fight_content.common import (PITCH_VARIATION, FULL, MENU_TINT, button, clicking, focus_frame, focus_group, image, include, menu_button,
                                  obj, size, sound, sprite, text, ui, write_json)
from fight_content.fight_ui import banner_words


def camera():
    return obj("Main Camera", components={"Camera": {"background": [0.03, 0.02, 0.05, 1]}})


def loading():
    frame = "menus/loading_frame.svg"
    bar = ui("Bar", {"pos": (0, -260), "size": size(frame)}, image(frame), children=[
        ui("Fill", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (20, 0),
                    "size": size("menus/loading_fill.svg")}, image("menus/loading_fill.svg"), scale=[0, 1])])
    screen = obj("Loading Screen", components={
        "Canvas": {}, "Loading": {}, "Animator": {"controller": "controllers/loading.json"}},
        children=[
            # The studio's logo above the spinner.
            ui("Logo", {"pos": (0, 300), "size": size("menus/studio_logo.svg")},
               image("menus/studio_logo.svg"), scale=[0.6, 0.6]),
            obj("Spinner", position=[0, 40], components=sprite("menus/spinner.svg", 0)),
            ui("Title", {"pos": (0, -140), "size": (800, 140)}, text("LOADING", 96)),
            bar,
        ])
    return write_json("scenes/LOADING.json", {"objects": [include("persistent"), camera(), screen]})


def gameover_button(name, y, operation, label_art=None, label=None):
    # The group tints this image; its first child (the label) shows and hides with it.
    to_menu = operation == "StartMenu"
    if label_art:
        child = ui("Label", FULL, image(label_art, color=MENU_TINT if to_menu else None))
    else:
        child = ui("Label", FULL, text(label, 44))
    target = "Game Over#GameOver"
    # A click on the screen's own source (the announcer's, which has said his line by then).
    press = clicking(menu_button(target) if to_menu else button(target, operation), "Game Over#AudioSource")
    return ui(name, {"pos": (0, y), "size": size("menus/button.svg")},
              image("menus/button.svg", color=[0, 0, 0, 0.6], raycast=True), press, children=[child])


def game_over():
    buttons = [gameover_button("Replay", -60, "StartGame", label_art="ui/button_replay.svg"),
               gameover_button("Menu", -210, "StartMenu", label_art="ui/button_menu.svg"),
               gameover_button("Store", -360, "MoreGame", label_art="ui/button_rate.svg")]
    group = obj("Buttons", components={
        "UIButtons": {"ui_buttons": ["Canvas/Buttons/%s#UIImage" % b["name"] for b in buttons]},
        "Animator": {"controller": "controllers/gameover_buttons.json"},
        "FocusGroup": focus_group("Canvas/Focus#UIRect")["FocusGroup"]}, children=buttons)
    canvas = obj("Canvas", components={"Canvas": {}}, children=[
        ui("Background", FULL, image("menus/gameover_bg.svg")),
        ui("Banner", {"pos": (0, 260), "size": banner_words("Game Over")[1]}, banner_words("Game Over")[0]),
        group,
        focus_frame(),
    ])
    manager = obj("Game Over", components={
        "GameOver": {},
        # The announcer's line keeps its pitch; the buttons' clicks vary.
        "AudioSource": {"clip": sound("voice_announcer_game_over"), "playOnAwake": True,
                        "pitchVariation": PITCH_VARIATION}},
        children=[obj("Music", components={"AudioSource": {
            "clip": sound("music_game_over"), "loop": True, "playOnAwake": True, "volume": 0.5, "bus": "music"}})])
    return write_json("scenes/GAME OVER.json",
                      {"objects": [include("persistent"), camera(), manager, canvas]})

