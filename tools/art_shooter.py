"""The shooter's art: the two blasters in the player's fists (first person, one
canvas and pivot per side, like the fists), the muzzle flash, the shot's trail
and its impact, the overcharge glow of rage (its particles), the two shot touch buttons and
the shooter menu's pieces. Right-hand guns are mirrors of the left ones."""

import math

import art_fighter as fighter
from art_boss import mirror_svg
from svgkit import OUT, circle, ellipse, group, lin, line, path, poly, rad, rect, star_pts, svg, words

FW, FH = fighter.FW, fighter.FH  # the fists' canvas: the guns replace them in place

METAL = "#59607a"
METAL_SH = "#343a52"
METAL_HI = "#9aa6c8"
TRIM = "#ffb020"
CELL = "#4af0ff"
CELL_RAGE = "#ff5af0"

# name: base x, wrist x, wrist y, scale, angle (degrees from straight up, toward the middle)
POSES = {
    "idle": (320, 380, 780, 1.0, 40),
    "block": (420, 700, 600, 0.85, 12),
    "death": (180, 230, 960, 1.0, -30),
}
BARREL = 430  # from the body's foot to the muzzle, in the blaster's own units
GUN_SCALE = 1.15  # the blaster against the fist
GUN_LIFT = 40  # the blaster's foot above the wrist, before the pose's scale


def muzzle(pose):
    """Where the muzzle is drawn in a pose, from the canvas's bottom-left pivot (y up)."""
    _, wx, wy, s, ang = POSES[pose]
    a = math.radians(ang)
    reach = ((BARREL + 14) * GUN_SCALE + GUN_LIFT) * s
    mx, my = wx + math.sin(a) * reach, wy - math.cos(a) * reach
    return (round(mx), round(FH - my))


def blaster(cell):
    """A chunky blaster in a left fist, drawn pointing up from the wrist at (0, 0)."""
    g = []
    # barrel with cooling rings, then the body and the energy cell
    g.append(rect(-34, -BARREL, 68, 300, "url(#gmetal)", OUT, 8, rx=12))
    for y in (-BARREL + 40, -BARREL + 90, -BARREL + 140):
        g.append(rect(-44, y, 88, 22, METAL_SH, OUT, 5, rx=6))
    g.append(rect(-50, -BARREL - 14, 100, 36, METAL_HI, OUT, 7, rx=10))
    g.append(circle(0, -BARREL + 4, 16, "#10121c", None, 0))
    g.append(path("M-92 -150 L-70 -250 L70 -250 L92 -150 L80 -60 L-80 -60 Z", "url(#gmetal)", OUT, 9))
    g.append(line([(-72, -236), (72, -236)], METAL_HI, 6))
    g.append(rect(-40, -220, 80, 120, "#0c1420", OUT, 6, rx=14))
    g.append(rect(-30, -210, 60, 100, "url(#gcell)", None, 0, rx=10))
    g.append(ellipse(-10, -180, 8, 26, "#ffffff", None, 0, op=0.7))
    # gold trim down the sides
    g.append(line([(-86, -160), (-74, -70)], TRIM, 8))
    g.append(line([(86, -160), (74, -70)], TRIM, 8))
    return g


def gun(pose):
    bx, wx, wy, s, ang = POSES[pose]
    cell = CELL
    defs = [lin("farm", bx - 150, 0, bx + 150, 0, [(0, fighter.SKIN_SH), (0.45, fighter.SKIN), (1, fighter.SKIN_HI)]),
            lin("gmetal", -90, 0, 90, 0, [(0, METAL_SH), (0.5, METAL), (1, METAL_HI)]),
            lin("gcell", 0, -210, 0, -110, [(0, "#ffffff"), (0.4, cell), (1, "#1060a0")])]
    el = fighter.forearm(bx, FH + (120 if pose == "death" else 40), wx, wy, 300, 200)
    transform = "translate(%s %s) rotate(%s) scale(%s) translate(0 %s) scale(%s)" % (wx, wy, ang, s, -GUN_LIFT,
                                                                                      GUN_SCALE)
    el.append(group(blaster(cell), transform))
    el.append(fighter.fist_back(wx, wy, s * 0.92, ang))
    return svg(FW, FH, el, defs)


def muzzle_flash():
    W = 300
    c = W / 2
    defs = [rad("mf", c, c, c, [(0, "#ffffff", 1), (0.3, "#fff27a", 0.95), (0.7, "#ff8a1a", 0.7), (1, "#ff3a10", 0)])]
    el = [circle(c, c, c, "url(#mf)", None, 0),
          poly(star_pts(c, c, c * 0.95, c * 0.35, 8), "#ffe45a", "#ff7a1a", 5, op=0.95),
          poly(star_pts(c, c, c * 0.55, c * 0.22, 8, rot=math.pi / 8), "#ffffff", None, 0)]
    return svg(W, W, el, defs)


def shot_trail():
    """A tracer, thin and white at its head, widening and fading toward the gun."""
    W, H = 1000, 80
    defs = [lin("tr", 0, 0, W, 0, [(0, "#ff8a1a", 0), (0.5, "#ffd84a", 0.6), (0.92, "#ffffff", 1), (1, "#ffffff", 1)])]
    el = [path("M0 %s L%s 10 Q%s %s %s %s L0 %s Z" % (H / 2 - 6, W - 40, W, H / 2, W - 40, H - 10, H / 2 + 6),
               "url(#tr)", None, 0),
          path("M%s %s L%s 28 Q%s %s %s 52 Z" % (W * 0.4, H / 2, W - 60, W - 20, H / 2, W - 60), "#ffffff", None, 0,
               op=0.85)]
    return svg(W, H, el, defs)


def impact():
    W = 340
    c = W / 2
    defs = [rad("im", c, c, c, [(0, "#ffffff", 1), (0.35, "#fff27a", 0.95), (0.75, "#ff8a1a", 0.5), (1, "#ff5a10", 0)])]
    el = [circle(c, c, c, "url(#im)", None, 0)]
    for i in range(10):
        a = i * 2 * math.pi / 10 + 0.2
        r1, r2 = 60, 150 - (i % 2) * 30
        el.append(line([(c + r1 * math.cos(a), c + r1 * math.sin(a)), (c + r2 * math.cos(a), c + r2 * math.sin(a))],
                       "#ffffff", 10, op=0.9))
    el.append(circle(c, c, 90, None, "#fff6d0", 8, op=0.8))
    return svg(W, W, el, defs)


def overcharge():
    """Rage's look on the guns: a crackling pink glow drawn behind the barrel."""
    W = 420
    c = W / 2
    defs = [rad("oc", c, c, c, [(0, "#ffffff", 0.9), (0.3, CELL_RAGE, 0.75), (1, "#8a10ff", 0)])]
    el = [circle(c, c, c, "url(#oc)", None, 0)]
    for i in range(7):
        a = i * 2 * math.pi / 7
        pts = [(c + 40 * math.cos(a), c + 40 * math.sin(a)), (c + 110 * math.cos(a + 0.3), c + 110 * math.sin(a + 0.3)),
               (c + 150 * math.cos(a - 0.1), c + 150 * math.sin(a - 0.1)), (c + 200 * math.cos(a + 0.25), c + 200 * math.sin(a + 0.25))]
        el.append(line(pts, "#ffffff", 7, op=0.85))
    return svg(W, W, el, defs)


def crosshair(cx, cy, r, col):
    return [circle(cx, cy, r, None, col, 10), circle(cx, cy, r * 0.25, col, None, 0),
            line([(cx - r * 1.35, cy), (cx - r * 0.55, cy)], col, 10), line([(cx + r * 0.55, cy), (cx + r * 1.35, cy)], col, 10),
            line([(cx, cy - r * 1.35), (cx, cy - r * 0.55)], col, 10), line([(cx, cy + r * 0.55), (cx, cy + r * 1.35)], col, 10)]


def touch_shot(side):
    """A round touch button: a crosshair with the side's arrow."""
    W = 240
    c = W / 2
    el = [circle(c, c, c - 8, "#1a1020", None, 0, op=0.35), circle(c, c, c - 8, None, "#ffffff", 8, op=0.7)]
    el += crosshair(c + (10 if side == "left" else -10), c - 6, 46, "#ffffff")
    sx = -1 if side == "left" else 1
    tip = (c + sx * 92, c + 62)
    el.append(poly([tip, (tip[0] - sx * 40, tip[1] - 26), (tip[0] - sx * 40, tip[1] + 26)], TRIM, OUT, 5))
    return svg(W, W, el)


TITLE_W, TITLE_H = 1337, 300


def title():
    """The mode's underline; the game writes its name above it (TITLE_WORDS)."""
    return svg(TITLE_W, TITLE_H, [line([(60, 250), (TITLE_W - 60, 250)], TRIM, 12)])


TITLE_WORDS = words("SHOOTOUT", (60, 40, TITLE_W - 120, 200), 190, "#ffd84a")


def emblem():
    """Two blasters crossed over a starburst: the shooter mode's badge."""
    W = 620
    c = W / 2
    defs = [lin("gmetal", -90, 0, 90, 0, [(0, METAL_SH), (0.5, METAL), (1, METAL_HI)]),
            lin("gcell", 0, -210, 0, -110, [(0, "#ffffff"), (0.4, CELL), (1, "#1060a0")]),
            rad("eb", c, c, c, [(0, "#fff6a0", 0.9), (0.5, "#ff8a1a", 0.5), (1, "#ff3a10", 0)])]
    el = [circle(c, c, c - 10, "url(#eb)", None, 0),
          poly(star_pts(c, c, c - 30, c * 0.55, 12), None, "#ffe14a", 6, op=0.8)]
    for ang in (-38, 38):
        el.append(group(blaster(CELL), "translate(%s %s) rotate(%s) scale(0.8)" % (c, c + 190, ang)))
    return svg(W, W, el, defs)


def items():
    """(file, svg, pivot, purpose, screen_at) for make_art.py."""
    out = []
    for pose, what in (("idle", "aimed"), ("block", "raised to block"),
                       ("death", "dropped after a defeat")):
        left = gun(pose)
        out.append(("shooter/gun_left_%s.svg" % pose, left, (0, 0),
                    "shooter's left blaster in the fist, %s; all left poses share canvas and pivot" % what, [60, 1080]))
        out.append(("shooter/gun_right_%s.svg" % pose, mirror_svg(FW, FH, left), (1, 0),
                    "shooter's right blaster in the fist, %s; all right poses share canvas and pivot" % what,
                    [1860, 1080]))
    out += [
        ("shooter/muzzle_flash.svg", muzzle_flash(), (0.5, 0.5), "flash at a blaster's muzzle as it fires", None),
        ("shooter/shot_trail.svg", shot_trail(), (0, 0.5), "a shot's tracer; its tail at the pivot, its head at the right", None),
        ("shooter/impact.svg", impact(), (0.5, 0.5), "where a shot lands: a bright spark", None),
        ("shooter/overcharge.svg", overcharge(), (0.5, 0.5), "rage's crackling glow around a blaster", None),
        ("touch/shoot_left.svg", touch_shot("left"), (0.5, 0.5), "touch button: left shot", None),
        ("touch/shoot_right.svg", touch_shot("right"), (0.5, 0.5), "touch button: right shot", None),
        ("shooter/title.svg", title(), (0.5, 0.5), "the shooter menu's title: its name over a line", None,
         TITLE_WORDS),
        ("shooter/emblem.svg", emblem(), (0.5, 0.5), "the shooter mode's badge: crossed blasters", None),
    ]
    return out
