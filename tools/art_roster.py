"""The art of the bosses after GRUMBOLT, each drawn by its own module with the
same pieces as his (so the fight's rig and clips fit every boss), written under
bosses/<key>/, and the roster's menu pictures. Which module draws a boss,
where it stands and its menu colours come from its bosses/<key>.py."""

from importlib import import_module

import art_misc as misc
from art_boss import mirror_svg
from bosses import ROSTER
from svgkit import OUT, circle, group, lettering, poly, rad, rect, star_pts, svg, text_width

# Every boss as (key, drawing module, where it stands on the 1920x1080 design
# screen: the head's neck base, the left shoulder (the right mirrors it about
# the middle), the defeated pose).
PLACES = [(b.key, import_module(b.art_module), b.art_at) for b in ROSTER]
# GRUMBOLT's fight art is written by make_art.py under boss/.
BOSSES = [place for place, b in zip(PLACES, ROSTER) if not b.first]


def boss_items(key, m, at):
    a = []
    d = "bosses/%s/" % key

    def add(name, text, pivot, purpose, place=None):
        a.append((d + name, text, pivot, "%s: %s" % (key.upper(), purpose), place))

    for lv in range(9):
        add("body_%d.svg" % lv, m.body(lv), (0.5, 0), "torso at damage level %d of 8" % lv, [960, 1080])
    for view in ("idle", "right", "up"):
        for lv in range(9):
            add("head_%s_%d.svg" % (view, lv), m.head(view, lv), (0.5, 0),
                "head, %s view, damage level %d of 8; neck base at the pivot" % (view, lv), at["head"])
        for st in ("closed", "open"):
            add("mouth_%s_%s.svg" % (view, st), m.mouth_overlay(view, st), (0.5, 0),
                "mouth overlay (%s) for the %s head; same canvas and pivot as the head" % (st, view), at["head"])
        add("rage_eyes_%s.svg" % view, m.rage_eyes(view), (0.5, 0),
            "glowing eyes overlay for the %s head; same canvas and pivot as the head" % view, at["head"])
    sx, sy = m.SHOULDER
    piv = (sx / m.AW, 1 - sy / m.AH)
    right_at = [1920 - at["shoulder"][0], at["shoulder"][1]]
    for pose, what in (("idle", "guard"), ("punch", "fist thrown at the viewer")):
        art = getattr(m, "arm_" + pose)()
        add("arm_left_%s.svg" % pose, art, piv, "arm on the viewer's left, %s; pivot at the shoulder" % what,
            at["shoulder"])
        add("arm_right_%s.svg" % pose, mirror_svg(m.AW, m.AH, art), (1 - piv[0], piv[1]),
            "arm on the viewer's right, %s; pivot at the shoulder" % what, right_at)
    add("rage_aura.svg", m.rage_aura(), (0.5, 0), "aura drawn behind the whole boss while it rages", [960, 1080])
    add("defeated.svg", m.defeated(), (0.5, 0), "knocked flat on the floor", at["defeated"])
    # Carried past the screen's edges (mirrored), so no camera move shows their ends.
    add("arena.svg", misc.arena_extended(m.background()), (0, 0), "its arena behind it, past the screen's edges",
        misc.arena_screen_at())
    add("floor.svg", misc.arena_extended(m.floor(), top=False), (0, 0),
        "its arena's floor, over the arena's lower part, past the screen's edges", misc.arena_screen_at())
    add("attacks/punch.svg", m.attack_punch(), (0.5, 0.5), "its punch coming at the screen", [960, 540])
    add("attacks/bullet.svg", m.bullet(), (0.9, 0.5), "its shot; pivot at the tip")
    add("attacks/muzzle_flash.svg", m.muzzle_flash(), (0.5, 0.5), "the flash where its shot starts")
    add("attacks/camera.svg", m.camera(), (0.5, 0.5), "what it holds up for its flash attack")
    add("attacks/photo_flash.svg", m.photo_flash(), (0, 0), "its full-screen flash", [0, 1080])
    add("attacks/photo_frame.svg", m.photo_frame(), (0, 0), "the frame left on the screen after its flash",
        [0, 1080])
    add("attacks/tnt.svg", m.tnt(), (0.5, 0.5), "its thrown bomb")
    return a


def items():
    a = []
    for key, m, at in BOSSES:
        a += boss_items(key, m, at)
    return a + menu_items()


# ---------------------------------------------------------------- menu pictures

def _embed(text, prefix, tf, defs):
    """One SVG's drawing as a group of another, its gradient ids made unique."""
    inner = text[text.index(">") + 1:text.rindex("</svg>")]
    inner = inner.replace('id="', 'id="%s' % prefix).replace("url(#", "url(#%s" % prefix)
    if inner.startswith("<defs>"):
        end = inner.index("</defs>")
        defs.append(inner[len("<defs>"):end])
        inner = inner[end + len("</defs>"):]
    return group(inner, tf)


def _standing(key, m, at, defs):
    """The boss as it stands in its fight, in design-screen pixels."""
    sx, sy = m.SHOULDER
    hx, hy = at["head"]
    lx, ly = at["shoulder"]
    rx = 1920 - lx
    return [
        _embed(m.body(0), key + "b", "translate(%d %d)" % (960 - m.BW / 2, 1080 - m.BH), defs),
        _embed(m.head("idle", 0), key + "h", "translate(%d %d)" % (hx - m.HW / 2, hy - m.HH), defs),
        _embed(m.arm_idle(), key + "l", "translate(%d %d)" % (lx - sx, ly - sy), defs),
        _embed(mirror_svg(m.AW, m.AH, m.arm_idle()), key + "r", "translate(%d %d)" % (rx - (m.AW - sx), ly - sy), defs),
    ]


# Each boss's menu colours: glow, dark, lettering.
MENU_LOOK = {b.key: b.menu_look for b in ROSTER}


def select_picture(key, m, at):
    """The large picture of the character panel: the boss from the waist up on
    a burst of its colours, its name across the bottom."""
    W, H = 600, 800
    glow, dark, letter = MENU_LOOK[key]
    defs = [rad("selbg", 300, 330, 520, [(0, glow), (1, dark)])]
    el = [rect(0, 0, W, H, "url(#selbg)", OUT, 10, rx=30),
          poly(star_pts(300, 330, 420, 250, 12), glow, None, 0, op=0.35)]
    s = 0.74
    el.append(group(_standing(key, m, at, defs), "translate(300 30) scale(%s) translate(-960 -60)" % s))
    el.append(rect(20, 640, 560, 140, dark, OUT, 8, rx=20))
    name = key.upper()
    unit = min(13.0, 500 / text_width(name, 1))
    letters, width = lettering(name, (W - text_width(name, unit)) / 2, 710 - 3 * unit, unit, letter)
    el += letters
    el.append(rect(5, 5, W - 10, H - 10, None, OUT, 10, rx=30))
    return svg(W, H, el, defs)


def button_picture(key, m):
    """The small round button of the character panel: the boss's head."""
    W = H = 220
    glow, dark, _ = MENU_LOOK[key]
    defs = [rad("btnbg", 110, 90, 140, [(0, glow), (1, dark)])]
    s = 180.0 / max(m.HW, m.HH)
    tf = "translate(110 %s) scale(%s) translate(%s %s)" % (200, round(s, 4), -m.HW / 2, -m.HH)
    el = [circle(110, 110, 104, "url(#btnbg)", OUT, 8), _embed(m.head("idle", 0), key + "h", tf, defs)]
    return svg(W, H, el, defs)


def menu_items():
    a = []
    for key, m, at in PLACES:
        a.append(("menus/select_%s.svg" % key, select_picture(key, m, at), (0.5, 0.5),
                  "%s: large picture of the character panel" % key.upper(), None))
        a.append(("menus/button_%s.svg" % key, button_picture(key, m), (0.5, 0.5),
                  "%s: small round button of the character panel" % key.upper(), None))
    return a
