"""The player's fists seen from behind (first person). Every left-hand pose shares
one canvas and pivot so poses swap without moving; right hands are mirrors."""

import math
from svgkit import OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg

SKIN = "#e9a873"
SKIN_SH = "#c07a4a"
SKIN_HI = "#ffd0a0"
WRAP = "#2b7fc1"
WRAP_SH = "#1b5a8e"
WRAP_HI = "#6cc0f0"

FW, FH = 1100, 1000  # shared canvas for one hand's poses, down to the screen's bottom edge
# The forearm reaches this far below the screen's edge, so a fist lifted (the finishing
# blow raises the fighter) never shows where its arm ends. The pivot stays on the edge.
BELOW = 420
PIVOT_Y = BELOW / (FH + BELOW)


def forearm(bx, by, wx, wy, wb, ww):
    dx, dy = wx - bx, wy - by
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln, dx / ln
    # The same arm carried on, in its own line and taper, to below the canvas's extra strip.
    k = (FH + BELOW + 40 - wy) / (by - wy)
    ex, ew = wx - dx * k, ww + (wb - ww) * k
    ey = FH + BELOW + 40
    pts = [(ex + nx * ew / 2, ey + ny * ew / 2), (wx + nx * ww / 2, wy + ny * ww / 2),
           (wx - nx * ww / 2, wy - ny * ww / 2), (ex - nx * ew / 2, ey - ny * ew / 2)]
    el = [poly(pts, "url(#farm)", OUT, 9)]
    # muscle line along the arm reads the direction at small sizes
    el.append(line([(bx + dx * 0.1 + nx * wb * 0.2, by + dy * 0.1 + ny * wb * 0.2),
                    (bx + dx * 0.6 + nx * ww * 0.15, by + dy * 0.6 + ny * ww * 0.15)], SKIN_SH, 7))
    return el


def fist_back(wx, wy, s, angle):
    """Back of a left fist, wrist at (wx, wy), pointing `angle` degrees from straight up."""
    g = []
    # wrist wrap
    g.append(rect(-96, -20, 192, 90, WRAP, OUT, 8, rx=14))
    for y in (0, 24, 48):
        g.append(line([(-90, y), (90, y + 10)], WRAP_SH, 5))
    # knuckles along the top edge
    for x in (-66, -22, 22, 66):
        g.append(circle(x, -168, 30, SKIN, OUT, 8))
    g.append(path("M-98 -10 L-100 -150 Q-98 -176 -66 -176 L66 -176 Q98 -176 100 -150 L98 -10 Z", SKIN, OUT, 8))
    for x in (-66, -22, 22, 66):
        g.append(ellipse(x, -166, 16, 10, SKIN_HI, None, 0))
    for x in (-44, 0, 44):
        g.append(line([(x, -190), (x, -150)], OUT, 5))
    # wrap across the knuckle line
    g.append(path("M-100 -120 L100 -120 L99 -78 L-99 -78 Z", WRAP, OUT, 7))
    g.append(line([(-94, -106), (94, -96)], WRAP_HI, 5))
    # thumb tucked on the inner side
    g.append(ellipse(98, -60, 28, 52, SKIN, OUT, 8, rot=-12))
    g.append(line([(92, -92), (104, -40)], SKIN_SH, 5))
    return group(g, "translate(%s %s) rotate(%s) scale(%s)" % (wx, wy, angle, s))


POSES = {
    # name: base x, wrist x, wrist y, fist scale, angle, base width, wrist width
    "idle": (320, 330, 700, 1.0, 8, 300, 200),
    "punch_high": (340, 740, 390, 0.7, 32, 290, 130),
    "punch_low": (340, 740, 680, 0.70, 55, 300, 140),
    "power": (330, 360, 640, 1.06, 12, 300, 210),
    "block": (420, 880, 430, 0.86, 28, 300, 176),
    "death": (180, 230, 930, 1.0, -32, 300, 200),
}


def fist(pose):
    bx, wx, wy, s, ang, wb, ww = POSES[pose]
    defs = [lin("farm", bx - wb / 2, 0, bx + wb / 2, 0, [(0, SKIN_SH), (0.45, SKIN), (1, SKIN_HI)])]
    el = []
    if pose == "power":
        defs.append(rad("pglow", wx, wy - 120, 330, [(0, "#fff6b0", 0.95), (0.4, "#ffb020", 0.7), (1, "#ff4010", 0)]))
        el.append(circle(wx, wy - 120, 330, "url(#pglow)", None, 0))
    if pose == "death":
        # dropped hand sinks below the screen edge, arm slumped outward
        el += forearm(bx, FH + 120, wx, wy, wb, ww)
    else:
        el += forearm(bx, FH + 40, wx, wy, wb, ww)
    el.append(fist_back(wx, wy, s, ang))
    if pose == "power":
        for i in range(10):
            a = i * 2 * math.pi / 10
            r1, r2 = 230, 300 + (i % 3) * 20
            cx, cy = wx + 30, wy - 140
            el.append(line([(cx + r1 * math.cos(a), cy + r1 * math.sin(a)), (cx + r2 * math.cos(a), cy + r2 * math.sin(a))],
                           "#fff07a", 12))
    if pose in ("punch_high", "punch_low"):
        # speed lines trailing the punch
        rad_ = math.radians(ang)
        ux, uy = math.sin(rad_), -math.cos(rad_)
        for k in (-60, 0, 60):
            px, py = wx - uy * k, wy + ux * k
            el.append(line([(px - ux * 120, py - uy * 120), (px - ux * 260, py - uy * 260)], "#ffffff", 10, op=0.8))
    return svg(FW, FH + BELOW, el, defs)
