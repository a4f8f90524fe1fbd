"""Menu building blocks: labelled buttons (dimmed and inert until their scene is
in the build list), full-screen overlays, panels; the focus frame and group
come from the fight generator's helpers (the fight's panels have them too)."""
import math
from fight_content.common import BUILD, FULL, call, focus_frame, focus_group, image, size, text, ui  # noqa: F401

BUTTON = "menus/button.svg"
DIM = [1, 1, 1, 0.35]
LABEL = [1, 1, 1, 1]


def scene_ready(scene):
    return scene in BUILD


def label_button(name, label, pos, calls, ready=True, scale=0.8, anchor=(0.5, 0.5), font=46, click=None):
    """A generic button with a printed label; not ready: dimmed, and a click does
    nothing. `click`: a call that sounds the click (the screen's own source)."""
    if click is not None:
        calls = [click] + list(calls)
    # Never under 36 design pixels as shown (12 px on a 667x375 phone), whatever the scale.
    font = max(font, math.ceil(36 / scale))
    # Dimmed is not the only sign that it waits: it says so.
    if not ready:
        label += " (SOON)"
    return ui(name, {"anchor": anchor, "pos": pos, "size": size(BUTTON)},
              image(BUTTON, color=None if ready else DIM, raycast=True),
              {"UIButton": {"onClick": calls, "interactable": ready}},
              children=[ui("Label", FULL, text(label, font, color=LABEL if ready else DIM))],
              scale=[scale, scale])


def overlay(name, color, active=False, **fields):
    return ui(name, FULL, image(None, color=color, **fields), active=active)


def panel(name, art_name, layout, children, components=(), active=None):
    return ui(name, dict(layout, size=size(art_name)), image(art_name, raycast=True), *components,
              children=children, active=active)


def show(path, shown=True):
    return call(path, "SetActive", shown)
