"""Shared helpers for the content generator: art placement, objects, UI, files."""
import json
import pathlib

from bosses import ROSTER
from might_content.levels import SCENES as MIGHT_SCENES
from shooter_content.names import SCENES as SHOOTER_SCENES

from content_out import OUT

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
CONTENT = ROOT / "content"  # sounds are read from here
# The art manifest as make_art.py last wrote it into the output folder.
_MANIFEST_FILE = OUT / "art" / "manifest.json"
if not _MANIFEST_FILE.exists():
    _MANIFEST_FILE = CONTENT / "art" / "manifest.json"
MANIFEST = {e["file"]: e for e in json.loads(_MANIFEST_FILE.read_text())["files"]}


# Drops, chips and sparks each fly at their own speed, size, life and turn, not as a bead chain.
SPRAY = {"speedSpread": 0.6, "sizeSpread": 0.6, "lifetimeSpread": 0.4, "angleRange": 360}


def art(name):
    """Asset id of an art file; fails loudly on a typo."""
    if name not in MANIFEST:
        raise KeyError("no art file " + name)
    return "art/" + name


def sound(name):
    path = CONTENT / "sounds" / (name + ".wav")
    if not path.exists():
        raise KeyError("no sound " + name)
    return "sounds/" + name + ".wav"


def taunts(voice):
    """The words of a voice's taunts ("voice_boss" ...), as the sounds' manifest
    records what each line says: `purpose` ends in `taunt: "the words"`."""
    return [words for words, _ in taunt_lines(voice)]


def taunt_lines(voice):
    """Each taunt of a voice as (its words, its clip's path)."""
    sounds = json.loads((CONTENT / "sounds" / "manifest.json").read_text())["files"]
    out = []
    for e in sounds:
        said = e.get("purpose", "").partition(", taunt: ")[2]
        if e["file"].startswith(voice + "_") and said.startswith('"') and said.endswith('"'):
            out.append((said[1:-1], "sounds/" + e["file"]))
    return out


def size(name):
    return MANIFEST[name]["size"]


def world_at(name):
    """World position of a fixed piece's pivot: the camera at the origin, y up."""
    sx, sy = MANIFEST[name]["screen_at"]
    return [sx - 960, 540 - sy]


# The boss's object stands 135 units below the screen's bottom edge: the fatality
# carries the fighter on the boss at (0, 135), which then is the fighter's own
# place on the screen's edge.
BOSS_Y = -540 - 135


def boss_local(name):
    """A fixed piece's place relative to the boss's object (at x 0)."""
    x, y = world_at(name)
    return [x, y - BOSS_Y]


def canvas_at(name):
    """A fixed piece's pivot on the canvas (origin bottom-left, y up)."""
    sx, sy = MANIFEST[name]["screen_at"]
    return [sx, 1080 - sy]


def obj(name, position=None, components=None, children=None, active=None, layer=None, scale=None,
        rotation=None):
    node = {"name": name}
    if active is not None:
        node["active"] = active
    if layer is not None:
        node["layer"] = layer
    if position is not None:
        node["position"] = position
    if rotation is not None:
        node["rotation"] = rotation
    if scale is not None:
        node["scale"] = scale
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def include(template, **overrides):
    node = {"template": "templates/" + template + ".json"}
    for key, value in overrides.items():
        node[key] = value
    return node


def sprite(name, order, **fields):
    return {"SpriteRenderer": dict({"sprite": art(name), "sortingOrder": order}, **fields)}


def call(target, operation, argument=None):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"UIRect": {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                       "anchoredPosition": list(pos), "size": list(size), "pivot": list(pivot)}}


FULL = {"anchor": (0, 0), "anchor_max": (1, 1), "size": (0, 0)}


def image(name=None, color=None, raycast=False, **fields):
    img = {"raycastTarget": raycast}
    if name:
        img["sprite"] = art(name)
    if color is not None:
        img["color"] = color
    img.update(fields)
    return {"UIImage": img}


def text(value, font=48, color=None, alignment=1, outline=None):
    t = {"text": value, "fontSize": font, "alignment": alignment}
    if color is not None:
        t["color"] = color
    if outline is not None:
        t["outline"] = outline
    return {"UIText": t}


# The dark edge (design pixels) round words that stand for the art's lettering.
WORDS_EDGE = 4
TITLE_EDGE = 6
BANNER_EDGE = 10


GOLD = "#ffc62e"  # titles, as the art's panels have them (art_ui.GOLD)


def colour(hex_code):
    """[r, g, b, 1] of "#rrggbb"."""
    return [round(int(hex_code[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


def art_words(sprite, layout):
    """The words a piece of art leaves to the game (its manifest's "words"), as a text in
    their box, sized with the piece as the element shows it; None for a piece without."""
    e = MANIFEST.get(sprite[len("art/"):]) if sprite else None
    if not e or "words" not in e:
        return None
    w, (aw, ah) = e["words"], e["size"]
    x, y, bw, bh = w["box"]
    shown = layout.get("size", (aw, ah))
    k = shown[1] / ah if "anchor_max" not in layout and shown[1] > 0 else 1
    return ui("Words", {"anchor": (x / aw, 1 - (y + bh) / ah), "anchor_max": ((x + bw) / aw, 1 - y / ah),
                        "size": (0, 0)}, text(w["text"], round(w["font"] * k), color=colour(w["color"]),
                                                 outline=WORDS_EDGE))


def ui(name, layout, *parts, children=None, active=None, scale=None):
    comps = dict(rect(**layout))
    for p in parts:
        comps.update(p)
    words = art_words(comps.get("UIImage", {}).get("sprite"), layout)
    if words:
        children = [words] + list(children or [])
    return obj(name, components=comps, children=children, active=active, scale=scale)


def button(target, operation, argument=None):
    return {"UIButton": {"onClick": [call(target, operation, argument)]}}


# Clicks, fuses and camera clicks vary their pitch by up to this fraction, as
# the fight's effects do (SFX_Manager.pitchVariation).
PITCH_VARIATION = 0.06


def clicking(press, source):
    """The button (a UIButton part) also clicks, first, on the sound source `source`."""
    press["UIButton"]["onClick"].insert(0, call(source, "PlayOneShot", sound("ui_click")))
    return press


# The screens in the build list: the menus' (tools/menu_content) first, as the
# intro starts the game; every boss's fight; the might mini-game's; the loading
# screen last. Until the main menu exists, its buttons are shown dimmed and do
# nothing: going there would leave the player on the loading screen for good.
BUILD = (["INTRO", "BRAMBLEFORGE", "MAIN MENU", "TUTORIAL", "TRAINING"] + [b.scene for b in ROSTER] +
         ["GAME OVER", "MC MENU"] + MIGHT_SCENES + SHOOTER_SCENES + ["WARNING", "LOADING"])
MENU_READY = "MAIN MENU" in BUILD


def menu_button(target):
    b = button(target, "StartMenu")
    b["UIButton"]["interactable"] = MENU_READY
    return b


MENU_TINT = [1, 1, 1, 1] if MENU_READY else [1, 1, 1, 0.35]


def focus_frame(name="Focus"):
    """The keyboard and gamepad focus: four corners that keep their size
    while the frame is sized onto the focused button."""
    corners = []
    for corner, anchor in (("tl", (0, 1)), ("tr", (1, 1)), ("bl", (0, 0)), ("br", (1, 0))):
        art_name = "menus/focus_%s.svg" % corner
        corners.append(ui(corner.upper(), {"anchor": anchor, "pivot": anchor, "size": size(art_name)},
                          image(art_name)))
    return ui(name, {"size": (400, 120)}, children=corners, active=False)


def focus_group(marker, back=None, buttons=None, press_actions=None, back_actions=None):
    """The menu actions (arrow keys and the d-pad by default) move between
    the buttons below, MenuConfirm (Enter or A) presses, MenuBack (Escape or
    B) raises `back`; press_actions/back_actions name other actions
    ("key:NAME"/"pad:NAME" for one device only)."""
    g = {"marker": marker}
    if back:
        g["onBack"] = back
    if buttons:
        g["buttons"] = buttons
    if press_actions is not None:
        g["pressActions"] = press_actions
    if back_actions is not None:
        g["backActions"] = back_actions
    return {"FocusGroup": g}


def write_json(relative, data):
    path = OUT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    text_out = json.dumps(data, indent=1) + "\n"
    if not path.exists() or path.read_text() != text_out:
        path.write_text(text_out)
    return relative
