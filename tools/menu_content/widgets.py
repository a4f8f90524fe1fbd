"""Menu building blocks: labelled buttons (dimmed and inert until their scene is
in the build list), the focus frame, full-screen overlays, panels."""
from fight_content.common import BUILD, FULL, call, image, size, text, ui

BUTTON = "menus/button.svg"
DIM = [1, 1, 1, 0.35]
LABEL = [1, 1, 1, 1]


def scene_ready(scene):
    return scene in BUILD


def label_button(name, label, pos, calls, ready=True, scale=0.8, anchor=(0.5, 0.5), font=46):
    """A generic button with a printed label; not ready: dimmed, and a click does nothing."""
    return ui(name, {"anchor": anchor, "pos": pos, "size": size(BUTTON)},
              image(BUTTON, color=None if ready else DIM, raycast=True),
              {"UIButton": {"onClick": calls, "interactable": ready}},
              children=[ui("Label", FULL, text(label, font, color=LABEL if ready else DIM))],
              scale=[scale, scale])


def focus_frame(name="Focus"):
    """The keyboard and gamepad focus: four corners that keep their size
    while the frame is sized onto the focused button."""
    corners = []
    for corner, anchor in (("tl", (0, 1)), ("tr", (1, 1)), ("bl", (0, 0)), ("br", (1, 0))):
        art_name = "menus/focus_%s.svg" % corner
        corners.append(ui(corner.upper(), {"anchor": anchor, "pivot": anchor, "size": size(art_name)},
                          image(art_name)))
    return ui(name, {"size": (400, 120)}, children=corners, active=False)


def overlay(name, color, active=False):
    return ui(name, FULL, image(None, color=color), active=active)


def panel(name, art_name, layout, children, components=(), active=None):
    return ui(name, dict(layout, size=size(art_name)), image(art_name, raycast=True), *components,
              children=children, active=active)


def focus_group(marker, back=None, buttons=None, press_keys=None, back_keys=None):
    g = {"marker": marker}
    if back:
        g["onBack"] = back
    if buttons:
        g["buttons"] = buttons
    if press_keys is not None:
        g["pressKeys"] = press_keys
    if back_keys is not None:
        g["backKeys"] = back_keys
    return {"FocusGroup": g}


def show(path, shown=True):
    return call(path, "SetActive", shown)
