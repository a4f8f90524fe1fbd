#!/usr/bin/env python3
"""Writes the settings panel's own pages for the controls and the touch
layout under content/templates/settings/:
  controls.json     the key list (the fight's controls or the menus', each
                    with its key and its pad button), the press-to-bind
                    dialog, the status line and a reset
  control_row.json  one line of that list (the game copies it per control)
  touch.json        a small screen previewing the fight's touch buttons with
                    the player's size, opacity and left-handed mirror
The panel places each page below that page's setting rows
(src/settings/SettingsSchema.cpp names the templates).
    python3 tools/make_controls_content.py
"""
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from fight_content.common import FULL, call, focus_frame, focus_group, image, obj, text, ui, write_json  # noqa: E402
from fight_content.fight_ui import CONTROLS, DARK, touch, touch_layout  # noqa: E402
from make_settings_content import BOX, GOLD, KNOB  # noqa: E402

PAGE = "Controls"
ROW = "Row"
# The page's top, below the Controls page's own rows (rumble, press buffer), in the page's frame.
TOP = 300
# Every button here is as tall as the panel's tabs, so a thumb hits it on a phone;
# three rows of a list show at a time (MORE turns to the next three).
BUTTON_H = 84
ROW_STEP = 92
ROWS_PER_PAGE = 3
HEADING_Y = TOP - 42
FIRST_ROW_Y = HEADING_Y - ROW_STEP
BOTTOM_Y = FIRST_ROW_Y - ROW_STEP * ROWS_PER_PAGE
# One list at a time, as wide as the page, so it reads on a phone.
LIST_W = 1040


def key_button(name, x, width, operation):
    return ui(name, {"pos": (x, 0), "size": (width, BUTTON_H)}, image(None, color=KNOB, raycast=True),
              {"UIButton": {"onClick": [call(ROW + "#ControlRowView", operation)]}},
              children=[ui("Text", FULL, text("", 28, color=GOLD))])


# A line: the name, then the key's and the pad's buttons (centres from the line's).
LABEL_W, KEY_X, KEY_W, PAD_X, PAD_W = 420, 110, 250, 390, 250


def control_row():
    return write_json("templates/settings/control_row.json", obj(ROW, components=dict(
        ui(ROW, {"size": (LIST_W, BUTTON_H)})["components"],
        ControlRowView={"label": ROW + "/Label#UIText", "key": ROW + "/Key/Text#UIText",
                        "pad": ROW + "/Pad/Text#UIText"}), children=[
        ui("Label", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (20, 0), "size": (LABEL_W, 48)},
           text("", 30, alignment=0)),
        key_button("Key", KEY_X, KEY_W, "BindKey"),
        key_button("Pad", PAD_X, PAD_W, "BindPad"),
    ]))


def list_tab(name, x, operation, width=150, active=None):
    return ui(name, {"pos": (x, 0), "size": (width, BUTTON_H)}, image(None, color=KNOB, raycast=True),
              {"UIButton": {"onClick": [call(PAGE + "#ControlsPage", operation)]}},
              children=[ui("Label", FULL, text(name.upper(), 28))], active=active)


def heading():
    """The two lists' switches and the next rows of the one shown, then the columns' titles."""
    return ui("Heading", {"pos": (0, HEADING_Y), "size": (LIST_W, BUTTON_H)}, children=[
        list_tab("Fight", -445, "ShowFight"),
        list_tab("Menus", -285, "ShowMenus"),
        list_tab("More", -110, "NextPage", width=180),
        ui("Key", {"pos": (KEY_X, 0), "size": (KEY_W, 40)}, text("KEY", 26)),
        ui("Pad", {"pos": (PAD_X, 0), "size": (PAD_W, 40)}, text("PAD", 26)),
    ])


def dialog():
    """Over the page while it waits for a press. Its focus group takes the
    keys from the panel's and does nothing with them: every key may be the
    one the player wants."""
    # Over the whole page area (the template sits one row's height down).
    return ui("Dialog", {"pos": (0, 110), "size": (1040, 620)},
              image(None, color=[0.02, 0.01, 0.05, 0.8], raycast=True),
              focus_group(PAGE + "/Dialog/Focus#UIRect", press_actions=[], back_actions=[]), children=[
                  ui("Box", {"size": (860, 330)}, image(None, color=BOX, raycast=True), children=[
                      ui("Prompt", {"pos": (0, 110), "size": (820, 60)}, text("PRESS A KEY FOR", 40)),
                      ui("Action", {"pos": (0, 40), "size": (820, 70)}, text("", 54, color=GOLD)),
                      ui("Hint", {"pos": (0, -30), "size": (820, 50)},
                         text("ITS OWN KEY KEEPS IT", 28, color=[1, 1, 1, 0.7])),
                      ui("Cancel", {"pos": (0, -110), "size": (300, BUTTON_H)}, image(None, color=KNOB, raycast=True),
                         {"UIButton": {"onClick": [call(PAGE + "#ControlsPage", "Cancel")]}},
                         children=[ui("Label", FULL, text("CANCEL", 34))]),
                  ]),
                  focus_frame(),
              ], active=False)


def controls():
    columns = [ui("Fight", {"pos": (0, FIRST_ROW_Y), "size": (LIST_W, 0)}),
               ui("Menu", {"pos": (0, FIRST_ROW_Y), "size": (LIST_W, 0)}, active=False)]
    bottom = BOTTOM_Y
    reset = ui("Reset", {"pos": (375, bottom), "size": (280, BUTTON_H)},
               image(None, color=KNOB, raycast=True),
               {"UIButton": {"onClick": [call(PAGE + "#ControlsPage", "ResetToDefaults")]}},
               children=[ui("Label", FULL, text("RESET ALL", 28))])
    # Under the list: what the last press did.
    status = ui("Status", {"pos": (-150, bottom), "size": (720, 40)}, text("", 24, color=GOLD))
    root = obj(PAGE, components=dict(
        ui(PAGE, {"size": (1040, 620)})["components"],
        ControlsPage={"fightColumn": PAGE + "/Fight", "menuColumn": PAGE + "/Menu",
                      "fightTab": PAGE + "/Heading/Fight#UIImage",
                      "menuTab": PAGE + "/Heading/Menus#UIImage",
                      "rowSpacing": ROW_STEP, "rowsPerPage": ROWS_PER_PAGE,
                      "moreButton": PAGE + "/Heading/More", "moreText": PAGE + "/Heading/More/Label#UIText",
                      "dialog": PAGE + "/Dialog",
                      "prompt": PAGE + "/Dialog/Box/Prompt#UIText",
                      "actionText": PAGE + "/Dialog/Box/Action#UIText",
                      "status": PAGE + "/Status#UIText"}), children=[
        heading()] + columns + [reset, status, dialog()])
    return write_json("templates/settings/controls.json", root)


# The preview's screen: a quarter of the fight's 1920x1080.
PREVIEW = 0.25


def preview_buttons():
    buttons = []
    for n, art_name, (x, y), anchor in CONTROLS:
        px = 230 if n == "SpaceBar" else 200
        b = touch(n, art_name, (x * PREVIEW, y * PREVIEW), anchor, px * PREVIEW)
        # Only a picture: no virtual button to press from the settings.
        del b["components"]["VirtualButton"]
        b["components"]["UIImage"]["raycastTarget"] = False
        buttons.append(b)
    return buttons


def touch_page():
    screen_path = "Touch/Screen"
    screen = ui("Screen", {"pos": (0, 170), "size": (1920 * PREVIEW, 1080 * PREVIEW)},
                image(None, color=[0.32, 0.42, 0.55, 1]),
                touch_layout(screen_path, [n for n, _, _, _ in CONTROLS]),
                children=[ui("Floor", {"anchor": (0, 0), "anchor_max": (1, 0), "pivot": (0.5, 0),
                                       "size": (0, 80)}, image(None, color=[0.22, 0.18, 0.16, 1]))]
                + preview_buttons())
    label = ui("Label", {"pos": (-400, 170), "size": (200, 50)}, text("PREVIEW", 28, color=GOLD))
    return write_json("templates/settings/touch.json", obj("Touch", components=dict(
        ui("Touch", {"size": (1040, 620)})["components"]), children=[label, screen]))


def main():
    assert DARK[3] > 0  # the discs' tint is what the opacity scales
    control_row()
    controls()
    touch_page()


if __name__ == "__main__":
    main()
