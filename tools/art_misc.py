"""Arena, powers, boss attacks, effects and speech bubbles."""

import math
import random
import re
from svgkit import (OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg,
                    star_pts, blob_pts, smooth_closed)

BLOOD = "#c8102e"
BLOOD_DK = "#8a0a1e"
FIRE1, FIRE2, FIRE3 = "#fff27a", "#ffa51f", "#f0401a"

# The arena reaches past the 1920x1080 screen so that no camera move shows its
# end: sideways the largest shake (the camera caps it at 90 px), up the
# fatality's rise (150 px) and down the fighter's death drop (110 px), each
# with a shake on top. Every arena drawn for a boss uses these margins.
ARENA_MARGIN_X = 110
ARENA_MARGIN_TOP = 250
ARENA_MARGIN_BOTTOM = 210


def arena_canvas(W, H, el, defs, top=True):
    """An arena piece drawn in screen coordinates, on a canvas with the margins."""
    mx, mt, mb = ARENA_MARGIN_X, ARENA_MARGIN_TOP if top else 0, ARENA_MARGIN_BOTTOM
    return svg(W + 2 * mx, H + mt + mb, [group(el, "translate(%d %d)" % (mx, mt))], defs)


def arena_extended(svg_text, top=True):
    """An arena piece drawn only to the screen's edges, carried past them by the
    arena margins: the picture is mirrored about each edge (and corner), so
    what a camera move uncovers continues the picture without a seam."""
    m = re.match(r'<svg[^>]* width="(\d+)" height="(\d+)"[^>]*>(.*)</svg>\s*$', svg_text, re.S)
    W, H, inner = int(m.group(1)), int(m.group(2)), m.group(3)
    defs = []
    if inner.startswith("<defs>"):
        end = inner.index("</defs>")
        defs, inner = [inner[len("<defs>"):end]], inner[end + len("</defs>"):]
    copies = []
    for fx in (-1, 1, 0):
        for fy in (-1, 1, 0):
            if (fy == -1 and not top) or (fx, fy) == (0, 0):
                continue
            # Mirror about the left/right and top/bottom edges.
            sx, tx = (-1, 0 if fx < 0 else 2 * W) if fx else (1, 0)
            sy, ty = (-1, 0 if fy < 0 else 2 * H) if fy else (1, 0)
            copies.append(group(inner, "translate(%d %d) scale(%d %d)" % (tx, ty, sx, sy)))
    return arena_canvas(W, H, copies + [inner], defs, top=top)


def arena_screen_at(H=1080):
    """Where the canvas's bottom-left corner sits on the design screen."""
    return [-ARENA_MARGIN_X, H + ARENA_MARGIN_BOTTOM]


def background():
    rnd = random.Random(7)
    W, H = 1920, 1080
    defs = [lin("sky", 0, 0, 0, 640, [(0, "#2c1845"), (0.45, "#8e2f5a"), (0.8, "#f0663a"), (1, "#ffb347")]),
            rad("sun", 1380, 470, 260, [(0, "#fff1a0"), (0.6, "#ffc44a"), (1, "#ff8a3a", 0)]),
            lin("wall", 0, 260, 0, 680, [(0, "#5a3048"), (1, "#33203a")]),
            lin("post", 0, 0, 60, 0, [(0, "#6a6f80"), (0.5, "#c9ced8"), (1, "#5a5f70")])]
    MX, MT, MB = ARENA_MARGIN_X, ARENA_MARGIN_TOP, ARENA_MARGIN_BOTTOM
    el = [rect(-MX, -MT, W + 2 * MX, H + MT + MB, "url(#sky)", None, 0),
          circle(1380, 470, 260, "url(#sun)", None, 0),
          circle(1380, 470, 150, "#ffd86a", None, 0)]
    # far scrap heaps
    for cx, r, col in ((200, 260, "#4a2440"), (760, 200, "#52284a"), (1700, 280, "#4a2440")):
        pts = [(cx - r * 1.6, 640)]
        for i in range(9):
            t = i / 8
            pts.append((cx - r * 1.6 + t * r * 3.2, 640 - r * math.sin(math.pi * t) * rnd.uniform(0.8, 1.05)))
        pts.append((cx + r * 1.6, 640))
        el.append(poly(pts, col, OUT, 6))
    # crane
    el.append(poly([(300, 640), (330, 160), (360, 640)], "#3a1e34", OUT, 6))
    el.append(line([(330, 170), (700, 120)], OUT, 18))
    el.append(line([(330, 170), (700, 120)], "#e0a030", 10))
    el.append(line([(660, 126), (660, 250)], OUT, 5))
    el.append(circle(660, 270, 26, "#5a5f70", OUT, 6))
    # warehouse walls, corrugated
    for x0, x1, top in ((-MX, 560, 300), (1360, 1920 + MX, 280)):
        el.append(rect(x0, top, x1 - x0, 700 - top, "url(#wall)", OUT, 8))
        for x in range(x0 + 20, x1, 34):
            el.append(line([(x, top + 8), (x, 700)], "#2a1830", 5))
        el.append(rect(x0, top - 24, x1 - x0, 30, "#6a3a50", OUT, 7))
    # lit windows and a hangar door
    for x in (60, 200, 1440, 1600, 1760):
        el.append(rect(x, 340, 90, 60, "#ffc85a", OUT, 6))
        el.append(line([(x + 45, 340), (x + 45, 400)], OUT, 5))
    el.append(rect(330, 420, 180, 280, "#26152c", OUT, 7))
    for y in range(440, 700, 30):
        el.append(line([(334, y), (506, y)], "#3c2444", 5))
    # tyre stack and oil drums
    for i, (x, y) in enumerate(((620, 650), (690, 650), (655, 600), (1240, 660), (1290, 610))):
        el.append(ellipse(x, y, 44, 22, "#241a24", OUT, 6))
        el.append(ellipse(x, y, 18, 8, "#4a3a4a", None, 0))
    for x, col in ((1110, "#2f7f6a"), (1170, "#c05a28")):
        el.append(rect(x, 560, 56, 100, col, OUT, 6, rx=6))
        el.append(line([(x + 4, 590), (x + 52, 590)], OUT, 4))
        el.append(line([(x + 4, 630), (x + 52, 630)], OUT, 4))
    # ring: corner posts and ropes behind the boss
    el.append(rect(-MX, 690, W + 2 * MX, 60, "#2a1430", OUT, 6))
    for px in (140, 1780):
        el.append(rect(px - 28, 470, 56, 300, "url(#post)", OUT, 8, rx=10))
        el.append(rect(px - 36, 470, 72, 36, "#d83a2a", OUT, 6, rx=8))
    for y, col in ((520, "#f03a3a"), (585, "#f8f0e0"), (650, "#3a6af0")):
        el.append(line([(140, y), (1780, y + 4)], OUT, 22))
        el.append(line([(140, y), (1780, y + 4)], col, 12))
    # lower part: dark apron the floor sits on
    el.append(rect(-MX, 740, W + 2 * MX, 340 + MB, "#3a1e2c", None, 0))
    return arena_canvas(W, H, el, defs)


def floor():
    W, H = 1920, 420
    defs = [lin("mat", 0, 0, 0, H, [(0, "#c9b99a"), (1, "#efe2c4")])]
    MX, MB = ARENA_MARGIN_X, ARENA_MARGIN_BOTTOM
    side = 120 + MX * 120 / 180  # the mat's edge keeps its slope past the screen
    el = [poly([(180, 0), (1740, 0), (1920 + MX, side), (1920 + MX, H + MB), (-MX, H + MB), (-MX, side)],
               "url(#mat)", OUT, 8)]
    # perspective seams converge on the centre
    for i in range(-6, 7):
        el.append(line([(960 + i * 150, 0), (960 + i * 420, H)], "#b4a282", 5))
    for y in (60, 150, 270):
        el.append(line([(0, y + 60), (1920, y + 60)], "#b4a282", 4))
    # centre logo and stains
    el.append(ellipse(960, 230, 360, 90, "#c23a2a", OUT, 7, op=0.85))
    el.append(ellipse(960, 230, 300, 66, "#e8c04a", None, 0, op=0.9))
    el.append(poly([(990, 180), (930, 238), (972, 238), (928, 286), (1010, 218), (966, 218), (1010, 180)], "#c23a2a", OUT, 5))
    el.append(ellipse(420, 330, 80, 22, "#7a5a4a", None, 0, op=0.35))
    el.append(ellipse(1500, 110, 60, 16, "#7a5a4a", None, 0, op=0.35))
    el.append(ellipse(1260, 360, 36, 12, BLOOD_DK, None, 0, op=0.35))
    return arena_canvas(W, H, el, defs, top=False)


# ---------------------------------------------------------------- powers

def fireball():
    W, H = 360, 220
    defs = [rad("fb", 250, 110, 110, [(0, "#ffffff"), (0.3, FIRE1), (0.7, FIRE2), (1, FIRE3)])]
    tail = "M250 20 Q150 10 20 60 Q110 80 90 110 Q120 120 10 170 Q150 200 250 200 Z"
    el = [path(tail, FIRE3, OUT, 7), path("M250 50 Q170 40 90 80 Q150 100 130 120 Q160 130 90 160 Q180 180 250 170 Z", FIRE2, None, 0),
          circle(250, 110, 92, "url(#fb)", OUT, 8), circle(230, 90, 26, "#ffffff", None, 0, op=0.7)]
    return svg(W, H, el, defs)


def kick():
    W, H = 560, 560
    el = [path("M560 60 L560 260 L390 300 L330 150 Z", "#3a4a8a", OUT, 9)]  # trouser leg from the side
    el.append(path("M420 90 L520 80 M430 240 L540 220", None, "#2a3466", 7))
    boot = "M350 140 L420 330 Q430 420 360 460 L120 500 Q40 505 40 440 Q40 390 110 380 L250 350 L220 190 Z"
    el.append(path(boot, "#6a3a1e", OUT, 10))
    el.append(path("M40 440 Q40 505 120 500 L360 460 Q400 440 410 420 L380 440 L110 470 Q60 470 48 430 Z", "#2a1a14", OUT, 6))
    el.append(path("M230 200 L330 170 L340 200 L240 230 Z", "#8a5a30", OUT, 5))
    for i, (x, y) in enumerate(((246, 250), (256, 290), (266, 330))):
        el.append(line([(x, y), (x + 90, y - 26)], "#f0e0c0", 6))
    el.append(circle(110, 420, 14, "#c0c8d0", OUT, 4))
    for k in range(3):
        el.append(line([(470 + k * 30, 340 + k * 50), (540 + k * 10, 380 + k * 60)], "#ffffff", 9, op=0.8))
    return svg(W, H, el)


def claw():
    W, H = 520, 520
    el = []
    for i in range(3):
        x0 = 90 + i * 130
        pts = [(x0, 40 + i * 10), (x0 + 40, 30 + i * 10), (x0 + 150, 470 - i * 10), (x0 + 60, 420 - i * 10)]
        el.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            x0, 40 + i * 10, x0 + 110, 200, x0 + 130, 480 - i * 10, x0 + 60, 220, x0, 40 + i * 10), BLOOD, OUT, 8))
        el.append(path("M%s %s Q%s %s %s %s" % (x0 + 14, 80 + i * 10, x0 + 80, 220, x0 + 110, 420 - i * 10), None, "#ff6a7a", 6))
    return svg(W, H, el)


def slap():
    W, H = 440, 480
    el = [path("M150 480 L170 380 L300 380 L320 480 Z", "#e9a873", OUT, 9)]
    palm = "M120 390 Q90 300 100 220 L110 160 Q118 130 140 140 L150 230 L160 90 Q170 60 196 70 L200 220 L214 60 Q226 34 250 46 L250 220 L270 80 Q282 56 304 70 L300 240 L330 170 Q350 140 372 160 L330 320 Q310 390 280 400 Z"
    el.append(path(palm, "#f0b07a", OUT, 9))
    el.append(path("M150 330 Q210 300 290 330", None, "#c07a4a", 6))
    el.append(path("M160 290 Q220 270 270 290", None, "#c07a4a", 5))
    for k, (x, y) in enumerate(((60, 120), (40, 220), (70, 320))):
        el.append(line([(x, y), (x - 40, y + 10)], "#ffffff", 10, op=0.85))
    return svg(W, H, el)


# ---------------------------------------------------------------- boss attacks

def attack_punch():
    W = H = 900
    el = [circle(450, 470, 440, "#ffffff", None, 0, op=0.15)]
    for i in range(16):
        a = i * math.pi / 8
        el.append(line([(450 + 330 * math.cos(a), 470 + 330 * math.sin(a)), (450 + 440 * math.cos(a), 470 + 440 * math.sin(a))],
                       "#ffffff", 14, op=0.6))
    g = [ellipse(0, 170, 230, 120, "#f1e6c9", OUT, 10),
         path("M-220 160 Q0 230 220 160", None, "#c9b58d", 8),
         rect(-260, -220, 520, 420, "#d8875a", OUT, 12, rx=120)]
    for i, x in enumerate((-180, -60, 60, 180)):
        g.append(rect(x - 62, -240, 124, 220, "#f2ad7e" if i % 2 else "#d8875a", OUT, 10, rx=56))
        g.append(ellipse(x - 10, -200, 30, 14, "#ffd2b0", None, 0))
    g.append(path("M-250 40 Q-60 0 120 60 Q180 100 130 150 L-200 160 Q-260 130 -250 40 Z", "#b0623c", OUT, 10))
    el.append(group(g, "translate(450 470)"))
    return svg(W, H, el)


def bullet():
    W, H = 180, 80
    defs = [lin("bul", 0, 10, 0, 70, [(0, "#fff0a0"), (0.5, "#e0a020"), (1, "#8a5a10")])]
    el = [line([(0, 40), (70, 40)], "#ffe07a", 14, op=0.6),
          path("M60 14 L130 14 Q176 16 176 40 Q176 64 130 66 L60 66 Z", "url(#bul)", OUT, 6),
          rect(50, 12, 22, 56, "#8a5a10", OUT, 5, rx=4)]
    return svg(W, H, el, defs)


def muzzle_flash():
    W = H = 260
    defs = [rad("mf", 130, 130, 130, [(0, "#ffffff"), (0.35, FIRE1), (0.75, FIRE2), (1, FIRE3)])]
    el = [poly(star_pts(130, 130, 126, 50, 8), "url(#mf)", OUT, 6),
          poly(star_pts(130, 130, 70, 30, 8, rot=0.4), "#ffffff", None, 0)]
    return svg(W, H, el, defs)


def camera():
    W, H = 320, 240
    el = [rect(20, 60, 280, 170, "#2a2a34", OUT, 8, rx=18), rect(40, 30, 90, 44, "#3a3a48", OUT, 7, rx=8),
          rect(210, 36, 70, 34, "#e8f4ff", OUT, 6, rx=6), circle(160, 145, 66, "#5a6a80", OUT, 8),
          circle(160, 145, 40, "#1a2a40", OUT, 6), circle(146, 130, 12, "#b0d0ff", None, 0),
          rect(40, 100, 40, 14, "#c03a2a", OUT, 4, rx=4)]
    return svg(W, H, el)


def photo_flash():
    W, H = 1920, 1080
    defs = [rad("pf", 960, 540, 1100, [(0, "#ffffff", 1), (0.45, "#ffffff", 0.95), (1, "#fff4d0", 0.6)])]
    el = [rect(0, 0, W, H, "url(#pf)", None, 0),
          poly(star_pts(960, 540, 700, 140, 8), "#ffffff", None, 0)]
    return svg(W, H, el, defs)


def photo_frame():
    # a snapshot frame shown after the flash: white border, empty picture area
    W, H = 1920, 1080
    d = "M0 0 H1920 V1080 H0 Z M110 90 V880 H1810 V90 Z"
    el = [path(d, "#fbf6ea", OUT, 10, extra='fill-rule="evenodd"'),
          rect(110, 90, 1700, 790, None, OUT, 10),
          rect(740, 930, 440, 60, "#e8dcc0", OUT, 6, rx=8)]
    return svg(W, H, el)


def tnt():
    W, H = 160, 340
    el = [path("M80 70 Q70 40 96 26 Q120 14 116 -4", None, "#6a4a2a", 8, extra='transform="translate(0 30)"'),
          rect(34, 96, 92, 236, "#d8282a", OUT, 8, rx=14),
          rect(34, 150, 92, 26, "#f3e7c0", OUT, 5), rect(34, 250, 92, 26, "#f3e7c0", OUT, 5),
          line([(56, 200), (72, 230), (88, 200), (104, 230)], "#f3e7c0", 7)]
    el.append(poly(star_pts(116, 24, 24, 10, 6), FIRE1, OUT, 4))
    el.append(circle(116, 24, 7, "#ffffff", None, 0))
    return svg(W, H, el)


def explosion(size=600, seed=3):
    rnd = random.Random(seed)
    c = size / 2
    defs = [rad("ex%d" % seed, c, c, c * 0.8, [(0, "#ffffff"), (0.3, FIRE1), (0.65, FIRE2), (1, FIRE3)])]
    jit = [rnd.uniform(0.75, 1.0) for _ in range(24)]
    # Soft smoke billows out from behind the fireball (no outlines: it reads as smoke, not dots).
    el = []
    for i in range(7):
        a = (i + rnd.uniform(-0.3, 0.3)) * 2 * math.pi / 7
        r = c * rnd.uniform(0.5, 0.62)
        puff = smoke_puff("ex%ds%d" % (seed, i), c + r * math.cos(a), c + r * math.sin(a), c * rnd.uniform(0.3, 0.38),
                          "#6a6070")
        defs.append(puff[0])
        el.append(puff[1])
    el.append(poly(star_pts(c, c, c * 0.8, c * 0.5, 12, jitter=jit), "url(#ex%d)" % seed, OUT, max(5, size / 80)))
    el.append(path(smooth_closed(blob_pts(c, c, c * 0.34, 10, rnd, 0.2)), "#fff7c0", None, 0))
    return svg(size, size, el, defs)


def smoke_puff(gid, x, y, r, color, opacity=0.85):
    """One soft round billow: dense in the middle, fading to nothing at its rim."""
    grad = rad(gid, x - r * 0.2, y - r * 0.25, r * 1.05, [(0, color, opacity), (0.55, color, opacity * 0.8),
                                                      (1, color, 0)])
    return grad, circle(x, y, r, "url(#%s)" % gid, None, 0)


# ---------------------------------------------------------------- effects

def blood_splat():
    rnd = random.Random(11)
    W, H = 280, 240
    el = [path(smooth_closed(blob_pts(140, 120, 70, 12, rnd, 0.3)), BLOOD, OUT, 6)]
    for _ in range(7):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(85, 110)
        el.append(circle(140 + r * math.cos(a), 120 + r * 0.8 * math.sin(a), rnd.uniform(8, 16), BLOOD, OUT, 4))
    el.append(ellipse(118, 100, 22, 12, "#ff6a7a", None, 0, rot=-25))
    return svg(W, H, el)


def drop(color, hi):
    W, H = 48, 68
    el = [path("M24 4 Q44 36 44 46 Q44 64 24 64 Q4 64 4 46 Q4 36 24 4 Z", color, OUT, 4),
          ellipse(17, 44, 5, 8, hi, None, 0, rot=20)]
    return svg(W, H, el)


def impact_star():
    W = H = 320
    el = [poly(star_pts(160, 160, 156, 84, 10, jitter=[1, 1, 0.8, 1, 0.9, 1]), "#ffe14a", OUT, 8),
          poly(star_pts(160, 160, 96, 54, 10, rot=0.3), "#ff7a1a", OUT, 6),
          circle(160, 160, 34, "#ffffff", OUT, 5)]
    return svg(W, H, el)


def glint():
    """The boss's wind-up cue: a hot four-point glint with a red halo."""
    W = H = 200
    defs = [rad("halo", 100, 100, 98, [(0, "#ffffff"), (0.35, "#ffe08a", 0.9), (1, "#ff2a1a", 0)])]
    el = [circle(100, 100, 98, "url(#halo)", None, 0),
          poly(star_pts(100, 100, 96, 22, 4), "#ffffff", "#ff3a1a", 4),
          poly(star_pts(100, 100, 56, 8, 4, rot=math.pi / 4), "#fff6c0", None, 0),
          circle(100, 100, 16, "#ffffff", None, 0)]
    return svg(W, H, el, defs)


def hit_flash():
    """A soft white burst of light where a punch lands (no outline)."""
    W = H = 256
    defs = [rad("flash", 128, 128, 126, [(0, "#ffffff"), (0.3, "#ffffff", 0.95), (0.65, "#fff4d8", 0.45),
                                         (1, "#ffffff", 0)])]
    return svg(W, H, [circle(128, 128, 126, "url(#flash)", None, 0)], defs)


def bolt():
    """The resurrection's lightning: a broad jagged bolt with a wide glow and two forks, top to
    bottom, bold enough to read at phone size."""
    W, H = 440, 1100
    rnd = random.Random(11)
    pts, x = [], 220
    for i in range(12):
        pts.append((x, i * 100))
        x = max(80, min(360, x + rnd.choice((-1, 1)) * rnd.uniform(50, 110)))
    pts.append((x, H))
    glow = "".join("%s%.0f %.0f" % ("M" if i == 0 else " L", px, py) for i, (px, py) in enumerate(pts))
    forks = [[pts[k], (pts[k][0] + d * 110, pts[k][1] + 90), (pts[k][0] + d * 80, pts[k][1] + 180)]
             for k, d in ((4, 1 if pts[4][0] < W / 2 else -1), (8, 1 if pts[8][0] < W / 2 else -1))]
    el = [path(glow, None, "#7ab8ff", 96, op=0.3), path(glow, None, "#a8d0ff", 52, op=0.6),
          path(glow, None, "#e4f2ff", 26), path(glow, None, "#ffffff", 10)]
    for fork in forks:
        el += [line(fork, "#a8d0ff", 30, op=0.5), line(fork, "#ffffff", 10)]
    return svg(W, H, el)


def smoke():
    """A puff of smoke: overlapping soft billows, lighter on top, no outlines."""
    W, H = 220, 190
    defs, el = [], []
    for i, (x, y, r, col) in enumerate(((82, 112, 70, "#8a8494"), (142, 100, 66, "#9c96a6"),
                                        (112, 70, 58, "#c2bccc"), (158, 132, 48, "#8a8494"))):
        g, puff = smoke_puff("smoke%d" % i, x, y, r, col)
        defs.append(g)
        el.append(puff)
    return svg(W, H, el, defs)


def spark():
    W = H = 48
    el = [poly(star_pts(24, 24, 23, 7, 4), "#fff27a", OUT, 3), circle(24, 24, 5, "#ffffff", None, 0)]
    return svg(W, H, el)


def dot():
    W = H = 24
    return svg(W, H, [circle(12, 12, 9, "#ffffff", OUT, 3)])


# ---------------------------------------------------------------- speech bubbles

def bubble(side):
    W, H = 640, 300
    if side == "left":
        tail = "M150 200 L40 290 L240 214"
    else:
        tail = "M490 200 L600 290 L400 214"
    el = [path("M60 20 H580 Q620 20 620 60 V180 Q620 220 580 220 H60 Q20 220 20 180 V60 Q20 20 60 20 Z", "#fffaf0", OUT, 9),
          path(tail + " Z", "#fffaf0", OUT, 9),
          rect(30, 190, 580, 24, "#fffaf0", None, 0),
          path("M48 60 Q48 36 80 36", None, "#ffffff", 8)]
    return svg(W, H, el)


def items():
    a = []

    def add(n, t, p, purpose, at=None):
        a.append((n, t, p, purpose, at))

    add("powers/fireball.svg", fireball(), (0.7, 0.5), "fireball power, flies toward the boss; pivot at the ball's centre")
    add("powers/kick.svg", kick(), (0.3, 0.3), "kick power: a boot swinging in from the right; pivot near the toe")
    add("powers/claw.svg", claw(), (0.5, 0.5), "claw power: three slash marks across the boss")
    add("powers/slap.svg", slap(), (0.5, 0.1), "slap power: open hand swinging in")
    add("attacks/punch.svg", attack_punch(), (0.5, 0.5), "boss punch coming at the screen; scale it up as it lands", [960, 540])
    add("attacks/bullet.svg", bullet(), (0.9, 0.5), "boss shot: a bolt-shaped bullet; pivot at the tip")
    add("attacks/muzzle_flash.svg", muzzle_flash(), (0.5, 0.5), "muzzle flash at the gun when the boss shoots")
    add("attacks/camera.svg", camera(), (0.5, 0.5), "the boss's flash camera for the photo attack")
    add("attacks/photo_flash.svg", photo_flash(), (0, 0), "full-screen white camera flash", [0, 1080])
    add("attacks/photo_frame.svg", photo_frame(), (0, 0), "snapshot border framing the screen after the flash", [0, 1080])
    add("attacks/tnt.svg", tnt(), (0.5, 0.5), "TNT stick with a burning fuse, thrown by the boss")
    add("attacks/tnt_explosion.svg", explosion(800, 9), (0.5, 0.5), "TNT blast at the screen", [960, 540])
    add("fx/blood_splat.svg", blood_splat(), (0.5, 0.5), "cartoon blood splat on a hit")
    add("fx/blood_drop.svg", drop(BLOOD, "#ff8a9a"), (0.5, 0.5), "single blood drop particle")
    add("fx/sweat_drop.svg", drop("#8fd4ff", "#ffffff"), (0.5, 0.5), "sweat drop flying off the boss")
    add("fx/impact_star.svg", impact_star(), (0.5, 0.5), "impact burst on a landed hit or combo")
    add("fx/explosion.svg", explosion(600, 3), (0.5, 0.5), "general explosion (fireball hit)")
    add("fx/smoke.svg", smoke(), (0.5, 0.5), "smoke puff")
    add("fx/glint.svg", glint(), (0.5, 0.5), "the boss's wind-up glint before an attack")
    add("fx/hit_flash.svg", hit_flash(), (0.5, 0.5), "soft white flash where a punch lands")
    # Pivots count from the bottom: (0.5, 0) is the foot, where the bolt strikes.
    add("fx/bolt.svg", bolt(), (0.5, 0.0), "lightning bolt striking down on the rising boss; pivot at its foot")
    add("fx/spark.svg", spark(), (0.5, 0.5), "four-point spark particle")
    add("fx/dot.svg", dot(), (0.5, 0.5), "white particle dot; tint it")
    add("ui/bubble_left.svg", bubble("left"), (0.06, 0.03), "speech bubble, tail to the lower left; text box 40..600 x 30..210 from the top-left; pivot at the tail tip")
    add("ui/bubble_right.svg", bubble("right"), (0.94, 0.03), "speech bubble, tail to the lower right; text box 40..600 x 30..210 from the top-left; pivot at the tail tip")
    return a
