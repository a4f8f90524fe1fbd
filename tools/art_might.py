"""The might mini-game: its stage, the strongman figure in parts (body, striking
arm, faces, aura), the five breakable objects with their remains and chips,
the meter and its limit marker, tap hints, banners and the level-select pieces.
Objects rise in toughness: plank, brick stack, ice block, iron safe, boulder."""

import math
import random
from svgkit import (OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg, blob_pts,
                    smooth_closed, words)
from art_ui import GOLD, button, button_label, panel, panel_title

SKIN = "#f0a874"
SKIN_DK = "#c8744a"
SINGLET = "#d8281c"
TRUNKS = "#2b4fa8"

# (file stem, display name, intact size, remains size, chip colours)
OBJECTS = [
    ("plank", "PLANK", (420, 300), (420, 120), ("#d89a5a", "#a8652e")),
    ("bricks", "BRICK STACK", (380, 380), (380, 110), ("#d0583a", "#8e2e1e")),
    ("ice", "ICE BLOCK", (380, 380), (380, 100), ("#c8f0ff", "#6ac0e8")),
    ("safe", "IRON SAFE", (400, 420), (400, 110), ("#8a96a4", "#4a5460")),
    ("boulder", "BOULDER", (440, 420), (440, 130), ("#9a8a78", "#5e5044")),
]


def stage():
    """Wider and taller than the screen, so camera moves and shakes never show its edge."""
    w, h = 2400, 1350
    wall = 950
    defs = [lin("mwall", 0, 0, 0, wall, [(0, "#2a1838"), (1, "#6a3a4a")]),
            lin("mfloor", 0, wall, 0, h, [(0, "#8a5a34"), (1, "#4a2c18")])]
    el = [rect(0, 0, w, wall, "url(#mwall)", None, 0)]
    # Brick courses on the back wall.
    for row in range(15):
        y = row * 64
        off = 0 if row % 2 == 0 else 70
        for col in range(-1, 18):
            x = col * 140 + off
            el.append(rect(x + 4, y + 4, 132, 56, "#ffffff", None, 0, rx=6, op=0.04))
    # Pennants along the top and two chalk boards.
    pts = [(x, 330 + 40 * math.sin(x / w * math.pi)) for x in range(0, w + 1, 80)]
    el.append(line(pts, "#2a1a10", 5))
    for i, (x, y) in enumerate(pts[:-1]):
        c = (GOLD, SINGLET, TRUNKS)[i % 3]
        el.append(poly([(x + 8, y + 2), (x + 72, y + 2), (x + 40, y + 70)], c, OUT, 4))
    for x in (420, 1780):
        el.append(rect(x, 480, 200, 300, "#1c2a22", "#6a4a2a", 14, rx=8))
        for i in range(4):
            el.append(line([(x + 30, 530 + i * 60), (x + 90 + (i * 37) % 70, 530 + i * 60)], "#e8e8d8", 5, op=0.6))
    # Dumbbell racks.
    for x in (300, 1920):
        el.append(rect(x, 830, 180, 16, "#3a3a44", OUT, 5))
        el.append(rect(x - 20, 800, 30, 76, "#24242c", OUT, 5, rx=6))
        el.append(rect(x + 170, 800, 30, 76, "#24242c", OUT, 5, rx=6))
    el.append(rect(0, wall, w, h - wall, "url(#mfloor)", None, 0))
    for i in range(9):
        y = wall + 10 + i * i * 5
        el.append(line([(0, y), (w, y)], "#2a1808", 3, op=0.35))
    # The spotlight on the floor, soft towards its edge.
    for k, op in ((1.0, 0.05), (0.8, 0.05), (0.6, 0.06), (0.4, 0.07)):
        el.append(ellipse(1200, 1100, 760 * k, 150 * k, "#fff4c0", None, 0, op=op))
    el.append(rect(0, wall - 8, w, 16, "#2a1808", None, 0, op=0.6))
    return svg(w, h, el, defs)


def figure_body():
    """The strongman from the feet up, without the striking (right) arm; feet
    centre at the pivot (bottom middle)."""
    w, h = 360, 620
    el = [ellipse(180, 606, 130, 14, "#000000", None, 0, op=0.3)]
    # Legs and boots.
    for x in (112, 208):
        el.append(rect(x, 420, 44, 170, SKIN, OUT, 7, rx=18))
        el.append(path("M%d 580 h66 q14 0 14 14 v10 h-84 z" % (x - 14), "#3a2418", OUT, 7))
    el.append(path("M96 400 h168 l10 80 h-78 l-16 -40 l-16 40 h-78 z", TRUNKS, OUT, 8))
    # Torso with singlet.
    el.append(path("M84 190 q96 -40 192 0 l-12 220 h-168 z", SKIN, OUT, 8))
    el.append(path("M110 206 q70 -10 140 0 l-10 200 h-120 z", SINGLET, OUT, 6))
    el.append(path("M128 200 l20 -40 M232 200 l-20 -40", None, SINGLET, 14))
    el.append(rect(96, 392, 168, 22, "#2a1a10", OUT, 6, rx=6))
    el.append(rect(166, 388, 28, 30, GOLD, OUT, 5, rx=4))
    # Back (left) arm, hanging bent at the hip.
    el.append(path("M92 200 q-50 40 -46 120 q2 40 34 70", None, OUT, 50))
    el.append(path("M92 200 q-50 40 -46 120 q2 40 34 70", None, SKIN, 38))
    el.append(circle(84, 398, 30, SKIN, OUT, 7))
    # Neck and head.
    el.append(rect(156, 120, 48, 50, SKIN_DK, OUT, 7, rx=10))
    el.append(ellipse(180, 96, 66, 74, SKIN, OUT, 8))
    el.append(path("M118 70 q62 -70 124 0 q-10 -30 -62 -34 q-52 4 -62 34 z", "#3a2418", OUT, 6))
    el.append(path("M130 140 q50 30 100 0", None, "#3a2418", 10))
    return svg(w, h, el)


def figure_arm():
    """The striking arm, hanging from the shoulder at the pivot (top middle):
    the loading pose winds it back, the strike swings it down."""
    w, h = 120, 300
    el = [path("M60 30 q16 90 0 200", None, OUT, 56), path("M60 30 q16 90 0 200", None, SKIN, 44),
          ellipse(72, 120, 26, 40, SKIN_DK, None, 0, op=0.35),
          circle(60, 250, 40, SKIN, OUT, 8),
          path("M34 236 q26 -10 52 0 M34 254 q26 -10 52 0", None, SKIN_DK, 5)]
    return svg(w, h, el)


def face(kind):
    w, h = 140, 100
    el = []
    if kind == "calm":
        el += [ellipse(44, 40, 10, 12, "#ffffff", OUT, 4), ellipse(96, 40, 10, 12, "#ffffff", OUT, 4),
               circle(46, 42, 5, OUT, None, 0), circle(94, 42, 5, OUT, None, 0),
               path("M26 20 l34 10 M114 20 l-34 10", None, OUT, 7), path("M50 76 h40", None, OUT, 6)]
    elif kind == "joy":
        el += [path("M30 44 q14 -18 28 0 M82 44 q14 -18 28 0", None, OUT, 7),
               path("M36 66 q34 34 68 0 z", "#7a1010", OUT, 6), path("M46 68 h48", None, "#ffffff", 6)]
    else:  # dizzy
        for cx in (44, 96):
            el.append(path("M%d 30 l20 20 M%d 50 l20 -20" % (cx - 10, cx - 10), None, OUT, 6))
        el.append(path("M42 80 q14 -12 28 0 q14 12 28 0", None, OUT, 6))
    return svg(w, h, el)


def aura():
    w, h = 520, 720
    defs = [rad("maura", 260, 400, 300, [(0, "#fff07a"), (0.6, "#ff9a2a"), (1, "#ff9a2a")])]
    pts = []
    for i in range(28):
        a = i / 28 * 2 * math.pi
        r = 250 if i % 2 == 0 else 200
        pts.append((260 + math.sin(a) * r * 0.9, 400 - math.cos(a) * r * 1.25))
    el = [path(smooth_closed(pts), "url(#maura)", None, 0, op=0.55)]
    return svg(w, h, el, defs)


def dizzy_stars():
    w, h = 200, 80
    el = []
    for i, x in enumerate((30, 100, 170)):
        pts = []
        for k in range(10):
            a = k / 10 * 2 * math.pi
            r = 22 if k % 2 == 0 else 9
            pts.append((x + math.sin(a) * r, 40 - math.cos(a) * r + (i % 2) * 10 - 5))
        el.append(poly(pts, GOLD, OUT, 4))
    return svg(w, h, el)


def supports(w, top, el, color="#8a8a8a"):
    """Two concrete blocks the object rests on, from `top` to the bottom of a canvas w wide."""
    for x in (10, w - 110):
        el.append(rect(x, top, 100, 84, color, OUT, 7, rx=6))
        el.append(rect(x + 22, top + 20, 56, 20, "#5a5a5a", None, 0, rx=4, op=0.6))


def obj_intact(stem):
    if stem == "plank":
        w, h = 420, 300
        el = [ellipse(210, 292, 200, 8, "#000000", None, 0, op=0.3)]
        supports(w, 206, el)
        el.append(rect(4, 150, 412, 60, "#d89a5a", OUT, 8, rx=8))
        for y in (168, 186):
            el.append(path("M30 %d q90 -8 180 0 t180 0" % y, None, "#a8652e", 4))
        el.append(ellipse(300, 176, 14, 8, "#a8652e", None, 0))
        return svg(w, h, el)
    if stem == "bricks":
        w, h = 380, 380
        el = [ellipse(190, 372, 180, 8, "#000000", None, 0, op=0.3)]
        for row in range(6):
            y = 316 - row * 60
            off = 0 if row % 2 == 0 else 60
            for col in range(-1, 4):
                x = 10 + col * 120 + off
                x0, x1 = max(x, 10), min(x + 118, 370)
                if x1 - x0 > 20:
                    el.append(rect(x0, y, x1 - x0, 56, "#d0583a", OUT, 6, rx=4))
                    el.append(rect(x0 + 8, y + 8, x1 - x0 - 16, 10, "#ffffff", None, 0, op=0.15))
        return svg(w, h, el)
    if stem == "ice":
        w, h = 380, 380
        defs = [lin("mice", 0, 0, 380, 380, [(0, "#eaffff"), (0.5, "#9adcf8"), (1, "#5ab0e0")])]
        el = [ellipse(190, 372, 180, 8, "#000000", None, 0, op=0.3),
              rect(14, 16, 352, 352, "url(#mice)", OUT, 8, rx=26),
              path("M50 60 l80 0 M50 60 l0 90", None, "#ffffff", 12, op=0.7),
              path("M240 300 l60 -40 l30 20 M100 260 l40 30", None, "#ffffff", 5, op=0.5)]
        return svg(w, h, el, defs)
    if stem == "safe":
        w, h = 400, 420
        defs = [lin("msafe", 0, 0, 0, 420, [(0, "#a8b4c0"), (1, "#4a5460")])]
        el = [ellipse(200, 410, 190, 10, "#000000", None, 0, op=0.35),
              rect(12, 12, 376, 380, "url(#msafe)", OUT, 10, rx=18),
              rect(52, 52, 296, 300, "#6a7684", OUT, 7, rx=12)]
        for x, y in ((30, 30), (370, 30), (30, 372), (370, 372)):
            el.append(circle(x, y, 8, "#d8dde4", OUT, 4))
        el += [circle(200, 200, 64, "#c8ced6", OUT, 8), circle(200, 200, 18, "#3a424c", OUT, 5)]
        for k in range(12):
            a = k / 12 * 2 * math.pi
            el.append(line([(200 + math.sin(a) * 48, 200 - math.cos(a) * 48),
                            (200 + math.sin(a) * 58, 200 - math.cos(a) * 58)], OUT, 4))
        el.append(rect(300, 170, 26, 60, "#3a424c", OUT, 5, rx=8))
        el += [rect(40, 392, 60, 20, "#2a2e34", OUT, 5), rect(300, 392, 60, 20, "#2a2e34", OUT, 5)]
        return svg(w, h, el, defs)
    w, h = 440, 420  # boulder
    rnd = random.Random(44)
    defs = [rad("mrock", 170, 140, 300, [(0, "#c0b09a"), (1, "#5e5044")])]
    pts = blob_pts(220, 230, 190, 16, rnd, 0.12)
    el = [ellipse(220, 412, 200, 10, "#000000", None, 0, op=0.35),
          path(smooth_closed(pts), "url(#mrock)", OUT, 10)]
    for _ in range(7):
        x, y = 90 + rnd.random() * 260, 110 + rnd.random() * 220
        el.append(path("M%d %d q20 -14 40 0" % (x, y), None, "#4a3e34", 5, op=0.7))
    el.append(ellipse(160, 140, 50, 26, "#ffffff", None, 0, op=0.15, rot=-20))
    return svg(w, h, el, defs)


def obj_remains(stem, size, colors):
    """What is left after the strike: drawn under the intact object, bottom-aligned."""
    w, h = size
    c1, c2 = colors
    el = [ellipse(w / 2, h - 8, w / 2 - 10, 8, "#000000", None, 0, op=0.3)]
    rnd = random.Random(len(stem) * 7)
    if stem == "plank":
        supports(w, h - 94, el)
        el.append(poly([(10, h - 100), (170, h - 112), (190, h - 90), (20, h - 86)], c1, OUT, 6))
        el.append(poly([(250, h - 96), (410, h - 108), (400, h - 84), (236, h - 82)], c1, OUT, 6))
        return svg(w, h, el)
    for i in range(9):
        x = 30 + i * (w - 60) / 8 + rnd.uniform(-10, 10)
        y = h - 20 - rnd.uniform(10, 60)
        r = rnd.uniform(18, 34)
        pts = blob_pts(x, y, r, 6, rnd, 0.3)
        el.append(poly(pts, c1 if i % 2 else c2, OUT, 5))
    return svg(w, h, el)


def chip(colors):
    c1, c2 = colors
    return svg(40, 40, [poly([(4, 14), (22, 2), (36, 16), (30, 36), (8, 32)], c1, OUT, 4),
                        path("M12 16 l14 4", None, c2, 4)])


def meter_frame():
    w, h = 1000, 90
    el = [rect(4, 8, w - 8, h - 12, "#140a1a", None, 0, rx=40),
          rect(4, 4, w - 8, h - 14, "#3a2046", OUT, 8, rx=38),
          rect(24, 20, w - 48, h - 46, "#0c0610", None, 0, rx=22)]
    return svg(w, h, el)


def meter_fill():
    w, h = 952, 44
    defs = [lin("mfill", 0, 0, w, 0, [(0, "#ffe14a"), (0.5, "#ff8a1a"), (1, "#e8281c")])]
    return svg(w, h, [rect(0, 0, w, h, "url(#mfill)", None, 0, rx=20),
                      rect(14, 6, w - 28, 10, "#ffffff", None, 0, rx=5, op=0.45)], defs)


def limit_marker():
    w, h = 48, 150
    return svg(w, h, [rect(18, 24, 12, 104, "#ffffff", OUT, 5, rx=4),
                      poly([(4, 4), (44, 4), (24, 30)], "#ffffff", OUT, 5),
                      poly([(4, 146), (44, 146), (24, 120)], "#ffffff", OUT, 5)])


def banner(w=1100):
    h = 260
    return svg(w, h, [path("M40 60 L%d 30 L%d 220 L20 240 Z" % (w - 30, w - 50), "#140a1a", None, 0, op=0.6)])


def banner_words(word, color, w=1100):
    return words(word, (60, 50, w - 120, 170), 200, color)


def hint(w):
    h = 140
    return svg(w, h, [rect(6, 10, w - 12, h - 16, "#140a1a", None, 0, rx=30, op=0.7)])


def hint_words(word, color, w):
    return words(word, (30, 18, w - 60, 100), 100, color)


def counter_badge():
    w, h = 220, 220
    return svg(w, h, [circle(110, 116, 100, "#140a1a", None, 0, op=0.6),
                      circle(110, 110, 96, "#3a2046", OUT, 10),
                      circle(110, 110, 74, None, GOLD, 6, op=0.8),
                      rect(96, 0, 28, 20, GOLD, OUT, 5, rx=4)])


def name_plate():
    return svg(620, 110, [rect(6, 12, 608, 90, "#140a1a", None, 0, rx=20, op=0.6),
                          rect(6, 6, 608, 90, "#3a2046", OUT, 8, rx=20),
                          rect(22, 18, 576, 14, "#ffffff", None, 0, rx=7, op=0.12)])


def menu_bg():
    w, h = 1920, 1080
    defs = [rad("mmenu", 960, 460, 1100, [(0, "#6a3a4a"), (1, "#140a1a")])]
    el = [rect(0, 0, w, h, "url(#mmenu)", None, 0)]
    for i in range(16):
        a = i / 16 * 2 * math.pi
        el.append(poly([(960, 460), (960 + math.cos(a) * 1600, 460 + math.sin(a) * 1600),
                        (960 + math.cos(a + 0.12) * 1600, 460 + math.sin(a + 0.12) * 1600)],
                       "#ffffff", None, 0, op=0.035))
    return svg(w, h, el, defs)


def level_card():
    w, h = 320, 420
    return svg(w, h, [rect(8, 16, w - 16, h - 18, "#140a1a", None, 0, rx=30, op=0.7),
                      rect(8, 8, w - 16, h - 20, "#3a2046", OUT, 10, rx=30),
                      rect(26, 26, w - 52, 250, "#24142e", None, 0, rx=18),
                      rect(26, 296, w - 52, 90, "#24142e", None, 0, rx=18, op=0.6)])


def lock_overlay():
    w, h = 320, 420
    el = [rect(8, 8, w - 16, h - 20, "#0c0610", OUT, 10, rx=30, op=0.82),
          path("M120 190 v-40 a40 40 0 0 1 80 0 v40", None, "#c8ced6", 18),
          rect(96, 186, 128, 104, "#c8ced6", OUT, 8, rx=14), circle(160, 230, 14, OUT, None, 0),
          rect(154, 236, 12, 30, OUT, None, 0, rx=4)]
    return svg(w, h, el)


def select_marker():
    w, h = 360, 460
    return svg(w, h, [rect(10, 10, w - 20, h - 20, None, GOLD, 12, rx=40),
                      rect(24, 24, w - 48, h - 48, None, "#ffffff", 4, rx=30, op=0.6)])


def items():
    a = []

    def add(n, t, p, purpose, at=None, words=None):
        a.append((n, t, p, purpose, at, words))

    add("might/stage.svg", stage(), (0.5, 0.5), "might match stage: gym wall, pennants, racks and floor; larger than the screen", [960, 540])
    add("might/figure_body.svg", figure_body(), (0.5, 0), "strongman without his striking arm; feet at the pivot")
    add("might/figure_arm.svg", figure_arm(), (0.5, 1 - 30 / 300), "strongman's striking arm; shoulder at the pivot")
    for kind in ("calm", "joy", "dizzy"):
        add("might/face_%s.svg" % kind, face(kind), (0.5, 0.5), "strongman's face, %s" % kind)
    add("might/aura.svg", aura(), (0.5, 0), "glow behind the strongman, brighter as the meter fills")
    add("might/dizzy_stars.svg", dizzy_stars(), (0.5, 0.5), "stars over the strongman's head after a failed strike")
    for stem, name, size, rsize, colors in OBJECTS:
        add("might/%s.svg" % stem, obj_intact(stem), (0.5, 0), "breakable object: %s, intact" % name.lower())
        add("might/%s_remains.svg" % stem, obj_remains(stem, rsize, colors), (0.5, 0),
            "what is left of the %s after the strike" % name.lower())
        add("might/%s_chip.svg" % stem, chip(colors), (0.5, 0.5), "flying chip of the %s" % name.lower())
    add("might/meter_frame.svg", meter_frame(), (0.5, 0.5), "strength meter frame")
    add("might/meter_fill.svg", meter_fill(), (0, 0.5), "strength meter fill, yellow to red; filled from the left")
    add("might/limit_marker.svg", limit_marker(), (0.5, 0.5), "the level's limit on the meter")
    add("might/banner_ready.svg", banner(), (0.5, 0.5), "intro banner", None, banner_words("READY", GOLD))
    add("might/banner_smashed.svg", banner(1300), (0.5, 0.5), "win banner", None,
        banner_words("SMASHED", "#8aff6a", 1300))
    add("might/banner_too_weak.svg", banner(1300), (0.5, 0.5), "lose banner", None,
        banner_words("TOO WEAK", "#ff6a5a", 1300))
    add("might/hint_tap.svg", hint(911), (0.5, 0.5), "tap hint while the meter is below the limit", None,
        hint_words("TAP TAP TAP", "#ffffff", 911))
    add("might/hint_strike.svg", hint(806), (0.5, 0.5), "hint once the meter reaches the limit", None,
        hint_words("STRIKE NOW", "#8aff6a", 806))
    add("might/counter.svg", counter_badge(), (0.5, 0.5), "countdown stopwatch; the game prints the seconds")
    add("might/name_plate.svg", name_plate(), (0.5, 0.5), "plate under the object's display name")
    add("might/lose_panel.svg", panel(900, 720), (0.5, 0.5), "lose panel with its three buttons", None,
        panel_title(900, "TRY AGAIN"))
    add("might/button_retry.svg", button(480, 130, "replay", "#e8502a"), (0.5, 0.5), "lose panel: play the level again",
        None, button_label(480, 130, "RETRY"))
    add("might/button_levels.svg", button(480, 130, "play", "#8a3ac8"), (0.5, 0.5), "lose and pause panels: level select",
        None, button_label(480, 130, "LEVELS"))
    add("might/menu_bg.svg", menu_bg(), (0, 0), "might level select background with its title", [0, 1080],
        words("MIGHT", (460, 50, 1000, 220), 220, GOLD))
    add("might/level_card.svg", level_card(), (0.5, 0.5), "level select: a level's card; object and number go on it")
    add("might/lock.svg", lock_overlay(), (0.5, 0.5), "level select: lock over a level not yet open")
    add("might/select_marker.svg", select_marker(), (0.5, 0.5), "level select: frame around the selected level")
    add("might/button_back.svg", button(400, 120, "home", "#2b7fc1"), (0.5, 0.5), "level select: back to the main menu",
        None, button_label(400, 120, "BACK"))
    return a
