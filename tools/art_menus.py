"""Menu art: the main menu's backdrop and panels, the focus corners, the
character card and marker, the tutorial's ticks and key caps, the warning sign
and the studio logo's spark."""
import math

from svgkit import OUT, circle, group, lin, path, poly, rad, rect, star_pts, svg

GOLD = "#ffc62e"
PANEL = "#3a2046"


def menu_bg():
    W, H = 1920, 1080
    defs = [rad("mb", 960, 620, 1300, [(0, "#3a1a50"), (0.55, "#1c0c2a"), (1, "#08040c")])]
    el = [rect(0, 0, W, H, "url(#mb)", None, 0)]
    # spotlight cones onto the stage where the boss stands
    for x0, x1 in ((560, 760), (1360, 1160)):
        el.append(poly([(x0 - 40, 0), (x0 + 40, 0), (x1 + 320, 980), (x1 - 320, 980)], "#fff2c0", None, 0, op=0.05))
    el.append(ellipse_stage())
    for i in range(40):
        x = (i * 173) % W
        y = (i * 97) % 520
        el.append(circle(x, y, 2 + i % 3, "#ffffff", None, 0, op=0.25))
    return svg(W, H, el, defs)


def ellipse_stage():
    return path("M260 1080 Q960 820 1660 1080 Z", "#120818", OUT, 6)


def panel(w, h):
    return svg(w, h, [rect(8, 8, w - 16, h - 16, PANEL, OUT, 8, rx=36, op=0.92),
                      rect(28, 28, w - 56, h - 56, None, "#ffffff", 3, rx=24, op=0.15)])


def focus_corner(right, bottom):
    # One corner of the focus frame, drawn into its own corner of the canvas.
    s = 64
    d = "M8 %d V20 Q8 8 20 8 H%d" % (s - 6, s - 6)
    tf = "translate(%d %d) scale(%d %d)" % (s if right else 0, s if bottom else 0, -1 if right else 1,
                                            -1 if bottom else 1)
    return svg(s, s, [group([path(d, None, OUT, 18), path(d, None, GOLD, 9)], tf)])


def select_marker():
    # Around a card, with room for its frame.
    W, H = 380, 300
    el = [rect(8, 8, W - 16, H - 16, None, OUT, 18, rx=34), rect(8, 8, W - 16, H - 16, None, GOLD, 10, rx=34)]
    el.append(poly(star_pts(W / 2, H - 10, 30, 13, 5), GOLD, OUT, 5))
    return svg(W, H, el)


def card():
    # Wide enough for the longest boss name at the menu's smallest letters.
    W, H = 340, 260
    defs = [lin("cd", 0, 0, 0, H, [(0, "#6a3a80"), (1, "#2a1236")])]
    return svg(W, H, [rect(10, 10, W - 20, H - 20, "url(#cd)", OUT, 8, rx=28)], defs)


def tick():
    W = 90
    return svg(W, W, [circle(45, 45, 38, "#3aa04a", OUT, 6),
                      path("M24 46 L40 62 L68 30", None, OUT, 16), path("M24 46 L40 62 L68 30", None, "#ffffff", 8)])


def step_box():
    W = 90
    return svg(W, W, [circle(45, 45, 38, "#000000", "#ffffff", 5, op=0.35)])


def key_cap():
    W, H = 150, 110
    return svg(W, H, [rect(8, 14, W - 16, H - 18, "#0c0610", None, 0, rx=16),
                      rect(8, 6, W - 16, H - 20, "#e8e0d0", OUT, 6, rx=16),
                      rect(20, 14, W - 40, 18, "#ffffff", None, 0, rx=8, op=0.5)])


def warning_sign():
    W, H = 360, 320
    tri = [(W / 2, 14), (W - 14, H - 14), (14, H - 14)]
    el = [poly(tri, "#ffd23a", OUT, 14)]
    el.append(rect(W / 2 - 16, 100, 32, 120, OUT, None, 0, rx=14))
    el.append(circle(W / 2, 258, 20, OUT, None, 0))
    return svg(W, H, el)


def spark():
    W = 420
    el = []
    for i in range(12):
        a = i * math.pi / 6
        r1, r2 = (200, 60) if i % 2 == 0 else (130, 50)
        el.append(poly([(W / 2 + r2 * math.cos(a - 0.08), W / 2 + r2 * math.sin(a - 0.08)),
                        (W / 2 + r1 * math.cos(a), W / 2 + r1 * math.sin(a)),
                        (W / 2 + r2 * math.cos(a + 0.08), W / 2 + r2 * math.sin(a + 0.08))], "#fff2a0", None, 0, op=0.9))
    el.append(circle(W / 2, W / 2, 46, "#ffffff", None, 0, op=0.95))
    return svg(W, W, el)


def items():
    a = []

    def add(n, t, p, purpose, at=None):
        a.append((n, t, p, purpose, at))

    add("menus/menu_bg.svg", menu_bg(), (0, 0), "main menu backdrop: a dark stage under two spotlights", [0, 1080])
    add("menus/panel.svg", panel(640, 860), (0.5, 0.5), "menu panel behind a column of buttons")
    add("menus/panel_wide.svg", panel(1100, 520), (0.5, 0.5), "wide menu panel (credits, quit question, warning)")
    for right in (False, True):
        for bottom in (False, True):
            corner = ("b" if bottom else "t") + ("r" if right else "l")
            add("menus/focus_%s.svg" % corner, focus_corner(right, bottom), (1.0 * right, 1.0 - bottom),
                "keyboard and gamepad focus frame: its %s corner" % corner)
    add("menus/select_marker.svg", select_marker(), (0.5, 0.5), "character panel: the frame on the selected character")
    add("menus/card.svg", card(), (0.5, 0.5), "character panel: a character's button card")
    add("menus/tick.svg", tick(), (0.5, 0.5), "tutorial: a step done")
    add("menus/step_box.svg", step_box(), (0.5, 0.5), "tutorial: a step still to do")
    add("menus/key_cap.svg", key_cap(), (0.5, 0.5), "tutorial: a key or pad button; the game prints its name")
    add("menus/warning_sign.svg", warning_sign(), (0.5, 0.5), "warning screen: the flashing-lights sign")
    add("menus/logo_spark.svg", spark(), (0.5, 0.5), "studio logo: the spark struck off the anvil")
    return a
