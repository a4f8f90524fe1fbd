#!/usr/bin/env python3
"""Writes the settings panel's templates under content/templates/settings/:
the panel itself ("panel.json": shade, box, title, tab row, page area, Back,
focus frame), one row ("row.json": label, < value >, a slider's bar) and one
tab ("tab.json"). The game copies the panel over the scene that opens it and
fills its tabs and rows from the settings table (src/settings/SettingsSchema.cpp),
so a new setting needs no change here.
    python3 tools/make_settings_content.py
"""
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from fight_content.common import (PITCH_VARIATION, FULL, call, clicking, focus_frame, focus_group, image, obj, sound, text,  # noqa: E402
                                  ui, write_json)

BUTTON = "menus/button.svg"
GOLD = [1, 0.85, 0.3, 1]
BOX = [0.1, 0.07, 0.14, 1]
KNOB = [0.24, 0.18, 0.34, 1]
PANEL = "Settings"
ROW = "Row"
TAB = "Tab"


def press(source, target, operation):
    """A button that clicks on `source` (its template's own sound source), then calls."""
    return clicking({"UIButton": {"onClick": [call(target, operation)]}}, source + "#AudioSource")


def arrow(name, label, x, operation):
    return ui(name, {"pos": (x, 0), "size": (112, 96)}, image(None, color=KNOB, raycast=True),
              press(ROW, ROW + "#SettingsRowView", operation),
              children=[ui("Label", FULL, text(label, 56))])


def row():
    value = ui("Value", {"pos": (280, 0), "size": (340, 96)}, image(None, color=KNOB, raycast=True),
               press(ROW, ROW + "#SettingsRowView", "Step"), children=[
                   ui("Text", {"anchor": (0.5, 0.5), "pos": (0, 8), "size": (330, 70)}, text("", 40, color=GOLD)),
               ])
    # A slider's filled part grows from the left of its track.
    track = ui("Bar Back", {"pos": (280, -34), "size": (310, 10)}, image(None, color=[1, 1, 1, 0.2]),
               children=[ui("Bar", {"anchor": (0, 0.5), "pivot": (0, 0.5), "size": (310, 10)},
                            image(None, color=GOLD))])
    return write_json("templates/settings/row.json", obj(ROW, components=dict(
        ui(ROW, {"size": (1120, 100)})["components"], AudioSource={"pitchVariation": PITCH_VARIATION},
        SettingsRowView={
            "label": ROW + "/Label#UIText", "value": ROW + "/Value/Text#UIText",
            "lower": ROW + "/Lower#UIButton", "raise": ROW + "/Raise#UIButton",
            "step": ROW + "/Value#UIButton", "bar": ROW + "/Bar Back/Bar#UIRect",
            "barBack": ROW + "/Bar Back#UIRect"}), children=[
        ui("Label", {"anchor": (0, 0.5), "pivot": (0, 0.5), "pos": (10, 0), "size": (540, 88)},
           text("", 40, alignment=0)),
        arrow("Lower", "<", 50, "Lower"),
        value, track,
        arrow("Raise", ">", 510, "Raise"),
    ]))


def tab():
    return write_json("templates/settings/tab.json", obj(TAB, components=dict(
        ui(TAB, {"size": (260, 84)})["components"],
        UIImage={"raycastTarget": True, "sprite": "art/" + BUTTON, "color": [1, 1, 1, 0.55]},
        AudioSource={"pitchVariation": PITCH_VARIATION}, **press(TAB, TAB + "#SettingsTab", "Show"),
        SettingsTab={"label": TAB + "/Label#UIText", "back": TAB + "#UIImage"}), children=[
        ui("Label", FULL, text("", 36)),
    ]))


def panel():
    marker = PANEL + "/Focus#UIRect"
    close = call(PANEL + "#SettingsPanel", "Close")
    box = ui("Box", {"size": (1500, 940)}, image(None, color=BOX, raycast=True), children=[
        ui("Title", {"pos": (0, 400), "size": (1000, 90)}, text("SETTINGS", 72, color=GOLD)),
        # The tabs stand in a column on the left; the page's rows fill the right.
        ui("Tabs", {"pos": (-590, 0), "size": (260, 620)}),
        ui("Pages", {"pos": (160, 0), "size": (1120, 620)}),
        ui("Back", {"pos": (0, -400), "size": (480, 130)}, image(BUTTON, raycast=True),
           # The panel clicks from a source of the scene beneath, as it goes at once.
           {"UIButton": {"onClick": [call(PANEL + "#SettingsPanel", "Back")]}}, children=[ui("Label", FULL, text("BACK", 50))],
           scale=[0.72, 0.72]),
    ])
    root = obj(PANEL, components=dict(
        {"Canvas": {"size": [1920, 1080], "sortOrder": 60}},
        SettingsPanel={"tabs": PANEL + "/Box/Tabs", "pages": PANEL + "/Box/Pages", "click": sound("ui_click"),
                     "clickPitchVariation": PITCH_VARIATION},
        **focus_group(marker, back=[close])), children=[
        ui("Shade", FULL, image(None, color=[0.02, 0.01, 0.05, 0.75], raycast=True)),
        box,
        focus_frame(),
    ])
    return write_json("templates/settings/panel.json", root)


def main():
    row()
    tab()
    panel()


if __name__ == "__main__":
    main()
