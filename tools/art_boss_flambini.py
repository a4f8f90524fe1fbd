"""FLAMBINI, the vain circus showman: a tall top hat, a curled moustache and a
monocle over a red tailcoat; white gloves. Head views, body, arms, overlays,
rage aura, defeated pose and his own attacks. Damage marks are cumulative."""

import math

from svgkit import OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg, star_pts

SKIN = "#f4d3b8"
SKIN_SH = "#d9a98a"
SKIN_HI = "#fff0e2"
HAIR = "#20141e"
HAT = "#5b2a86"
HAT_DK = "#3a1858"
HAT_HI = "#8a52b8"
GOLD = "#f2c232"
GOLD_DK = "#b08418"
COAT = "#c81e3a"
COAT_DK = "#8c1028"
COAT_HI = "#ec4a5e"
SHIRT = "#fbf7ee"
SHIRT_SH = "#d8d0c0"
GLOVE = "#fbfbff"
GLOVE_SH = "#c8cce0"
BRUISE = "#8a4a9c"
BLOOD = "#c8102e"
PLASTER = "#f0c890"

HW, HH = 300, 480  # head canvas, hat included
BW, BH = 520, 600  # body canvas
AW, AH = 260, 560  # arm canvas
SHOULDER = (170, 40)  # the left arm's pivot on its canvas

# How the face is seen in each view: turned away (right) or knocked back (up).
FEATURES_TF = {"idle": None,
               "right": "translate(150 0) scale(0.82 1) translate(-168 0)",
               "up": "translate(150 250) scale(1 0.82) translate(-150 -250)"}
HAT_TF = {"idle": None, "right": "rotate(-8 150 205) translate(-8 0)", "up": "rotate(-14 150 205) translate(0 -26)"}


def hat(level):
    el = [path("M78 204 L62 26 Q150 6 238 26 L222 204 Z", "url(#fhat)", OUT, 8)]
    if level >= 5:
        # the crown caved in by a blow
        el = [path("M78 204 L62 26 Q100 60 150 34 Q196 70 238 26 L222 204 Z", "url(#fhat)", OUT, 8),
              path("M100 58 Q150 80 196 62", None, HAT_DK, 6)]
    el.append(path("M84 36 Q92 120 94 190", None, HAT_HI, 8, op=0.7))
    el.append(rect(72, 156, 156, 36, GOLD, OUT, 6))
    el.append(rect(72, 176, 156, 8, GOLD_DK, None, 0))
    # a playing card tucked in the band
    card = [rect(-18, -26, 36, 52, SHIRT, OUT, 4, rx=4), path("M0 -12 L8 0 L0 12 L-8 0 Z", COAT, None, 0)]
    el.append(group(card, "translate(196 150) rotate(14)"))
    brim = "M20 214 Q150 176 280 214 Q284 232 260 232 Q150 206 40 232 Q16 232 20 214 Z"
    if level >= 7:
        brim = "M20 214 Q150 176 280 214 L264 222 L272 236 Q150 206 40 232 Q16 232 20 214 Z"
    el.append(path(brim, HAT_DK, OUT, 7))
    return el


def face_outline(view):
    d = "M150 196 C214 196 238 250 236 320 C234 392 200 446 150 452 C100 446 66 392 64 320 C62 250 86 196 150 196 Z"
    if view == "right":
        d = "M140 196 C204 196 226 250 226 320 C224 392 190 446 140 452 C94 446 64 392 64 320 C62 250 80 196 140 196 Z"
    return [path(d, "url(#fskin)", OUT, 8)]


def ears(view):
    el = []
    if view != "right":
        el.append(ellipse(64, 318, 14, 26, SKIN, OUT, 6))
    el.append(ellipse(226 if view == "right" else 236, 318, 14, 26, SKIN, OUT, 6))
    # slick black sideburns
    el.append(path("M72 232 Q62 276 70 306 L82 300 Q78 270 88 236 Z", HAIR, OUT, 4))
    el.append(path("M228 232 Q238 276 230 306 L218 300 Q222 270 212 236 Z", HAIR, OUT, 4))
    return el


def eyes(view, level):
    el = []
    for i, ex in enumerate((118, 182)):
        if level >= 8 and i == 0:
            el.append(ellipse(ex, 292, 22, 15, BRUISE, OUT, 5))
            el.append(line([(ex - 14, 294), (ex + 14, 290)], OUT, 5))
            continue
        el.append(ellipse(ex, 292, 15, 10, "#ffffff", OUT, 5))
        py = 287 if view == "up" else 293
        el.append(circle(ex + (-4 if view == "right" else 2), py, 6, "#2a6a3a", OUT, 3))
    # high arched, vain brows
    el.append(path("M96 270 Q118 250 140 266", None, HAIR, 9))
    el.append(path("M160 266 Q182 250 204 270", None, HAIR, 9))
    return el


def monocle(level):
    if level >= 8:
        return []
    el = [circle(182, 292, 24, None, GOLD, 7), circle(182, 292, 24, None, OUT, 2)]
    el.append(path("M170 280 Q176 276 184 278", None, "#ffffff", 4, op=0.8))
    if level >= 2:
        el.append(line([(166, 280), (182, 294), (176, 308)], OUT, 3))
        el.append(line([(182, 294), (198, 290)], OUT, 3))
    el.append(path("M204 300 Q222 360 206 430", None, GOLD_DK, 3))
    return el


def nose(level):
    el = [path("M150 292 Q142 330 132 344 Q150 354 166 344 Q158 330 150 292 Z", SKIN_SH, OUT, 5)]
    if level >= 6:
        el.append(group([rect(-24, -8, 48, 16, PLASTER, OUT, 4, rx=5)], "translate(150 322) rotate(-20)"))
        el.append(group([rect(-24, -8, 48, 16, PLASTER, OUT, 4, rx=5)], "translate(150 322) rotate(20)"))
        el.append(path("M140 352 Q136 366 140 376 Q146 372 146 356 Z", BLOOD, OUT, 3))
    return el


def moustache(level):
    left = "M150 352 Q118 340 92 356 Q66 372 70 350 Q52 364 66 380 Q90 392 118 372 Q136 364 150 366 Z"
    right = "M150 352 Q182 340 208 356 Q234 372 230 350 Q248 364 234 380 Q210 392 182 372 Q164 364 150 366 Z"
    if level >= 3:
        # one curl has lost its wax and droops
        left = "M150 352 Q118 342 96 362 Q80 384 76 408 Q66 400 70 376 Q76 356 118 354 Q136 354 150 366 Z"
    return [path(left, HAIR, OUT, 5), path(right, HAIR, OUT, 5),
            path("M100 356 Q118 348 136 354", None, "#4a3a4a", 3)]


def goatee():
    return [path("M138 432 L150 474 L162 432 Q150 440 138 432 Z", HAIR, OUT, 4)]


def mouth_closed():
    return [path("M124 398 Q150 412 180 394", None, OUT, 6), path("M176 392 L186 398", None, OUT, 5)]


def mouth_open(level=0):
    el = [path("M118 390 Q150 380 182 390 Q184 428 150 436 Q116 428 118 390 Z", "#3a0c18", OUT, 6),
          path("M128 416 Q150 432 172 416 Q164 428 150 430 Q136 428 128 416 Z", "#d8445a", None, 0),
          path("M124 390 L176 390 L174 400 L126 400 Z", "#ffffff", OUT, 3)]
    return el


def damage_face(level):
    el = []
    if level >= 1:
        el.append(ellipse(98, 356, 18, 12, BRUISE, None, 0, op=0.5))
    if level >= 2:
        el.append(line([(200, 372), (214, 388)], BLOOD, 4))
    if level >= 4:
        el.append(ellipse(118, 292, 26, 19, BRUISE, None, 0, op=0.75))
    if level >= 5:
        el.append(ellipse(206, 236, 20, 13, SKIN_HI, OUT, 4))
    if level >= 6:
        el.append(ellipse(214, 350, 16, 11, BRUISE, None, 0, op=0.6))
    if level >= 7:
        el.append(line([(84, 250), (100, 270)], BLOOD, 4))
        el.append(path("M204 404 Q210 420 206 434 Q200 434 200 420 Z", BLOOD, OUT, 3))
    if level >= 8:
        el.append(ellipse(180, 236, 22, 12, BRUISE, None, 0, op=0.6))
        el.append(line([(92, 400), (108, 420)], BLOOD, 4))
    return el


def head_defs():
    return [rad("fskin", 130, 280, 200, [(0, SKIN_HI), (0.5, SKIN), (1, SKIN_SH)]),
            lin("fhat", 60, 0, 240, 0, [(0, HAT_DK), (0.35, HAT), (1, HAT_DK)])]


def features(view, level):
    el = eyes(view, level) + nose(level) + monocle(level) + moustache(level) + goatee() + mouth_closed()
    return el + damage_face(level)


def head(view, level):
    el = [rect(128, 420, 44, 60, SKIN_SH, OUT, 6)]  # neck
    el += ears(view)
    el += face_outline(view)
    el.append(group(features(view, level), FEATURES_TF[view]))
    if view == "up":
        # chin thrown up: its underside shows
        el.append(path("M84 400 Q150 436 216 400 L206 448 Q150 470 94 448 Z", SKIN_SH, OUT, 6))
    el.append(group(hat(level), HAT_TF[view]))
    return svg(HW, HH, el, head_defs())


def mouth_overlay(view, state):
    if state == "open":
        el = mouth_open()
    else:
        el = [path("M116 386 Q150 378 186 386 L186 418 L116 418 Z", SKIN, None, 0)] + mouth_closed()
    return svg(HW, HH, [group(el, FEATURES_TF[view])])


def rage_eyes(view):
    el, defs = [], []
    for i, ex in enumerate((118, 182)):
        defs.append(rad("fglow%d" % i, ex, 292, 34, [(0, "#ff6af0", 0.9), (1, "#a000ff", 0)]))
        el.append(ellipse(ex, 292, 34, 24, "url(#fglow%d)" % i, None, 0))
        el.append(ellipse(ex, 292, 14, 9, "#ff3ad8", OUT, 4))
        el.append(ellipse(ex, 290, 6, 3, "#ffffff", None, 0))
    return svg(HW, HH, [group(el, FEATURES_TF[view])], defs)


# ---------------------------------------------------------------- body

def body(level):
    defs = [lin("fcoat", 0, 0, BW, 0, [(0, COAT_DK), (0.35, COAT), (0.65, COAT_HI), (1, COAT_DK)])]
    el = []
    # thin legs in striped trousers under the coat tails
    for x in (196, 324):
        el.append(rect(x - 34, 470, 68, 140, "#2a2030", OUT, 7))
        el.append(line([(x, 476), (x, 600)], "#6a5a7a", 5))
    coat = ("M96 40 Q150 16 230 26 L290 26 Q370 16 424 40 L446 140 Q430 300 392 420 L444 600 L330 600 L300 470 "
            "L220 470 L190 600 L76 600 L128 420 Q90 300 74 140 Z")
    if level >= 8:
        coat = ("M96 40 Q150 16 230 26 L290 26 Q370 16 424 40 L446 140 Q430 300 392 420 L444 560 L420 540 L412 600 "
                "L330 600 L300 470 L220 470 L190 600 L110 600 L100 560 L76 580 L128 420 Q90 300 74 140 Z")
    el.append(path(coat, "url(#fcoat)", OUT, 9))
    # shirt front and lapels
    el.append(path("M214 30 L306 30 L292 380 L260 410 L228 380 Z", SHIRT, OUT, 6))
    for y in (140, 200, 260, 320):
        el.append(circle(260, y, 7, SHIRT_SH, OUT, 3))
    el.append(path("M214 30 L170 60 L226 300 Z", COAT_DK, OUT, 6))
    el.append(path("M306 30 L350 60 L294 300 Z", COAT_DK, OUT, 6))
    # gold buttons down both fronts
    for y in (150, 220, 290, 360):
        el.append(circle(184, y, 12, GOLD, OUT, 4))
        el.append(circle(336, y, 12, GOLD, OUT, 4))
    # epaulettes with fringes
    for cx, side in ((116, -1), (404, 1)):
        if level >= 6 and side == 1:
            el.append(path("M380 34 L424 40 L430 70 L388 62 Z", COAT_DK, OUT, 5))
            el.append(line([(392, 60), (402, 80), (414, 64)], SHIRT, 4))
            continue
        el.append(ellipse(cx, 46, 44, 20, GOLD, OUT, 6))
        for k in range(7):
            x = cx - 36 + k * 12
            el.append(line([(x, 60), (x + side * 2, 90)], GOLD_DK, 5))
    # bow tie
    bow = "M260 70 L218 50 L214 96 Z M260 70 L302 50 L306 96 Z"
    if level >= 4:
        el.append(group([path(bow, "#20a090", OUT, 5), circle(260, 73, 10, "#107060", OUT, 4)], "rotate(-18 260 72)"))
    else:
        el.append(path(bow, "#20a090", OUT, 5))
        el.append(circle(260, 73, 10, "#107060", OUT, 4))
    # gold sash at the waist
    el.append(path("M132 400 Q260 430 388 400 L394 444 Q260 470 126 444 Z", GOLD, OUT, 6))
    el.append(poly(star_pts(260, 430, 24, 10, 5), "#fff3b0", OUT, 4))
    el += body_damage(level)
    return svg(BW, BH, el, defs)


def rip(cx, cy, s):
    pts = [(cx - 24 * s, cy), (cx - 10 * s, cy - 16 * s), (cx, cy - 4 * s), (cx + 12 * s, cy - 18 * s),
           (cx + 24 * s, cy + 2 * s), (cx + 8 * s, cy + 14 * s), (cx - 6 * s, cy + 6 * s), (cx - 16 * s, cy + 16 * s)]
    return [poly(pts, SHIRT_SH, OUT, 4)]


def body_damage(level):
    el = []
    if level >= 1:
        el.append(ellipse(130, 250, 22, 14, "#9a8a7a", None, 0, op=0.4))
    if level >= 2:
        el.append(circle(336, 290, 13, COAT_DK, OUT, 4))  # a button popped off
    if level >= 3:
        el += rip(150, 330, 1.0)
    if level >= 5:
        el.append(ellipse(270, 250, 16, 22, "#d8a040", None, 0, op=0.6))
        el.append(line([(360, 200), (392, 236)], BLOOD, 4))
    if level >= 7:
        el += rip(380, 160, 1.1) + rip(230, 440, 0.8)
        el.append(circle(184, 220, 13, COAT_DK, OUT, 4))
    if level >= 8:
        el.append(ellipse(110, 150, 26, 16, "#9a8a7a", None, 0, op=0.45))
        el.append(line([(120, 380), (150, 410)], BLOOD, 4))
    return el


# ---------------------------------------------------------------- arms

def glove(cx, cy, s):
    g = [rect(-62, -56, 124, 112, GLOVE, OUT, 7, rx=36)]
    for i, x in enumerate((-42, -14, 14, 42)):
        g.append(rect(x - 14, -62, 28, 60, GLOVE if i % 2 else "#f0f0fa", OUT, 5, rx=13))
    g.append(path("M-60 6 Q-16 -4 30 16 Q46 32 30 46 L-46 50 Q-62 40 -60 6 Z", GLOVE_SH, OUT, 5))
    for x in (-20, 0, 20):
        g.append(line([(x, 40), (x, 56)], GLOVE_SH, 4))
    return group(g, "translate(%s %s) scale(%s)" % (cx, cy, s))


def sleeve_defs():
    return [lin("fsleeve", 60, 0, 230, 0, [(0, COAT_DK), (0.5, COAT), (1, COAT_HI)])]


def arm_idle():
    el = [path("M140 20 Q220 16 214 90 L150 300 Q120 330 84 300 Q70 280 80 250 L120 50 Z", "url(#fsleeve)", OUT, 8),
          path("M86 280 Q130 270 176 300 L190 420 Q170 446 134 444 Q98 440 92 410 Z", "url(#fsleeve)", OUT, 8)]
    # frilled cuff
    el.append(path("M88 400 Q110 420 138 412 Q166 426 194 410 L192 440 Q164 456 136 446 Q108 456 90 436 Z", SHIRT, OUT, 5))
    el.append(glove(142, 478, 0.95))
    return svg(AW, AH, el, sleeve_defs())


def arm_punch():
    el = [path("M140 20 Q220 16 214 90 L190 300 L80 296 L120 50 Z", "url(#fsleeve)", OUT, 8),
          ellipse(136, 304, 88, 46, SHIRT, OUT, 6),
          path("M56 300 Q136 330 216 300", None, SHIRT_SH, 4),
          glove(136, 370, 1.45)]
    return svg(AW, AH, el, sleeve_defs())


def rage_aura():
    w, h = 900, 1150
    defs = [rad("faura", 450, 640, 560, [(0, "#ffb0ff", 0.0), (0.45, "#d040ff", 0.5), (0.8, "#6a10c0", 0.45),
                                          (1, "#6a10c0", 0)])]
    pts = []
    for i in range(30):
        a = 2 * math.pi * i / 30
        r = 500 if i % 2 == 0 else 400
        pts.append((450 + r * 0.8 * math.cos(a), 640 + r * math.sin(a)))
    el = [poly(pts, "url(#faura)", None, 0)]
    # a showman's sparkle in the flames
    for x, y, r in ((180, 260, 34), (720, 300, 28), (130, 700, 24), (780, 760, 30), (450, 120, 36)):
        el.append(poly(star_pts(x, y, r, r * 0.35, 4), "#fff0ff", None, 0, op=0.9))
    return svg(w, h, el, defs)


def defeated():
    """FLAMBINI flat on the floor: hat rolled off, moustache askew, X eyes."""
    w, h = 1000, 400
    el = [ellipse(500, 360, 470, 36, "#000000", None, 0, op=0.3)]
    # legs up in the air, crossed at the ankles
    el.append(path("M600 330 L760 150 L800 170 L650 340 Z", "#2a2030", OUT, 7))
    el.append(path("M640 330 L740 130 L780 140 L690 340 Z", "#2a2030", OUT, 7))
    el.append(ellipse(780, 140, 40, 20, "#111111", OUT, 6, rot=-40))
    el.append(ellipse(760, 118, 40, 20, "#111111", OUT, 6, rot=-60))
    # coat and arms spread
    el.append(path("M280 340 Q300 220 480 210 Q660 220 680 340 Z", COAT, OUT, 8))
    el.append(path("M400 214 L560 214 L520 330 L440 330 Z", SHIRT, OUT, 5))
    el.append(path("M290 300 Q180 280 110 320 L120 346 Q200 320 300 336 Z", COAT, OUT, 7))
    el.append(path("M670 300 Q760 260 860 290 L850 318 Q760 296 680 336 Z", COAT, OUT, 7))
    el.append(circle(100, 334, 34, GLOVE, OUT, 6))
    el.append(circle(870, 300, 34, GLOVE, OUT, 6))
    # head, tipped back
    el.append(ellipse(480, 170, 80, 64, SKIN, OUT, 7))
    for x in (450, 510):
        el.append(line([(x - 12, 150), (x + 12, 170)], OUT, 6))
        el.append(line([(x + 12, 150), (x - 12, 170)], OUT, 6))
    el.append(path("M480 192 Q440 180 408 200 Q420 210 450 204 Q470 200 480 204 Q500 190 540 176 Q520 200 480 204 Z", HAIR, OUT, 4))
    # the top hat rolled away, crumpled
    el.append(group([path("M-50 0 L-40 -110 Q0 -90 40 -110 L50 0 Z", HAT, OUT, 7),
                     rect(-50, -30, 100, 20, GOLD, OUT, 5), ellipse(0, 4, 80, 16, HAT_DK, OUT, 6)],
                    "translate(210 300) rotate(-70)"))
    for x, y in ((420, 80), (500, 60), (580, 84)):
        el.append(poly(star_pts(x, y, 18, 7, 5), "#ffe14a", OUT, 4))
    return svg(w, h, el)


# ---------------------------------------------------------------- his attacks

def attack_punch():
    """A white-gloved fist flying at the screen, with a spangle of stars."""
    W = H = 900
    el = [circle(450, 470, 430, "#ffe8ff", None, 0, op=0.18)]
    for i in range(10):
        a = i * math.pi / 5 + 0.3
        el.append(poly(star_pts(450 + 380 * math.cos(a), 470 + 380 * math.sin(a), 46, 16, 4), "#fff0ff", None, 0, op=0.75))
    el.append(ellipse(450, 650, 200, 90, SHIRT, OUT, 10))
    el.append(glove(450, 440, 3.6))
    return svg(W, H, el)


def bullet():
    """A thrown playing card, edge first; the tip is its leading corner."""
    W, H = 180, 110
    el = [line([(0, 55), (60, 55)], "#ffd0ff", 12, op=0.6),
          group([rect(-56, -38, 112, 76, SHIRT, OUT, 5, rx=8), rect(-46, -28, 92, 56, None, COAT, 3, rx=5),
                 path("M0 -18 L14 0 L0 18 L-14 0 Z", COAT, OUT, 3)], "translate(112 55) rotate(-12)")]
    return svg(W, H, el)


def muzzle_flash():
    W = H = 260
    el = [poly(star_pts(130, 130, 120, 46, 6), "#ff9af0", OUT, 6),
          poly(star_pts(130, 130, 70, 28, 6, rot=0.5), "#fff4a0", None, 0)]
    for i, col in enumerate(("#40d0ff", "#ffe040", "#60ff90", "#ff6060")):
        a = i * math.pi / 2 + 0.4
        el.append(rect(130 + 96 * math.cos(a) - 8, 130 + 96 * math.sin(a) - 5, 16, 10, col, OUT, 2))
    return svg(W, H, el)


def camera():
    """The spotlight he turns on the player."""
    W, H = 320, 240
    el = [rect(130, 180, 60, 50, "#3a3440", OUT, 7), poly([(60, 50), (250, 30), (270, 170), (70, 190)], "#4a4458", OUT, 8),
          ellipse(262, 100, 30, 72, "#fff8c0", OUT, 7), ellipse(262, 100, 16, 44, "#ffffff", None, 0),
          rect(90, 70, 110, 16, GOLD, OUT, 4), rect(90, 120, 110, 16, GOLD, OUT, 4)]
    return svg(W, H, el)


def photo_flash():
    W, H = 1920, 1080
    defs = [rad("fpf", 960, 540, 1100, [(0, "#ffffff", 1), (0.4, "#fff8d8", 0.95), (1, "#ffd0f0", 0.6)])]
    el = [rect(0, 0, W, H, "url(#fpf)", None, 0), circle(960, 540, 520, "#ffffff", None, 0)]
    return svg(W, H, el, defs)


def photo_frame():
    """A circus poster framing the screen, ringed by marquee bulbs."""
    W, H = 1920, 1080
    d = "M0 0 H1920 V1080 H0 Z M120 100 V860 H1800 V100 Z"
    el = [path(d, COAT, OUT, 10, extra='fill-rule="evenodd"'), rect(120, 100, 1680, 760, None, GOLD, 14)]
    for i in range(24):
        x = 60 + i * 78
        el.append(circle(x, 50, 18, "#fff3a0", OUT, 4))
        el.append(circle(x, 920, 18, "#fff3a0", OUT, 4))
    for j in range(1, 11):
        y = 50 + j * 79
        el.append(circle(60, y, 18, "#fff3a0", OUT, 4))
        el.append(circle(1860, y, 18, "#fff3a0", OUT, 4))
    el.append(rect(700, 960, 520, 80, GOLD, OUT, 7, rx=14))
    return svg(W, H, el)


def tnt():
    """A round stage bomb with a star on it and a sparkling fuse."""
    W, H = 200, 300
    el = [path("M100 100 Q96 60 124 44 Q148 30 142 10", None, "#6a4a2a", 8),
          rect(78, 92, 44, 30, "#555060", OUT, 6, rx=6),
          circle(100, 200, 92, "#2a2438", OUT, 8),
          ellipse(70, 170, 26, 16, "#6a6080", None, 0, rot=-30),
          poly(star_pts(100, 210, 44, 18, 5), GOLD, OUT, 5),
          poly(star_pts(142, 10, 22, 9, 6), "#fff27a", OUT, 4)]
    return svg(W, H, el)


# ---------------------------------------------------------------- his arena

def background():
    """Inside a big top: striped canvas, spotlights, the crowd's silhouettes."""
    W, H = 1920, 1080
    defs = [lin("ftent", 0, 0, 0, 760, [(0, "#2a0e30"), (1, "#5a1a40")]),
            rad("fspot", 960, 380, 700, [(0, "#fff4c0", 0.55), (0.6, "#ffd070", 0.15), (1, "#ffd070", 0)])]
    el = [rect(0, 0, W, H, "url(#ftent)", None, 0)]
    # canvas stripes fanning down from the tent's peak
    for i in range(-8, 9):
        col = "#b0203a" if i % 2 else "#f3e4c8"
        x0, x1 = 960 + i * 70, 960 + (i + 1) * 70
        el.append(poly([(x0 * 0.15 + 816, -10), (x1 * 0.15 + 816, -10), (960 + (i + 1) * 260, 560), (960 + i * 260, 560)],
                       col, OUT, 5, op=0.85))
    el.append(circle(960, 0, 60, GOLD, OUT, 8))
    # bunting along the ring's rim
    for i in range(25):
        x = i * 80
        el.append(poly([(x, 520), (x + 80, 520), (x + 40, 580)], ("#f2c232", "#20a090", "#c81e3a")[i % 3], OUT, 4))
    el.append(line([(0, 520), (1920, 520)], OUT, 6))
    # the crowd: rows of heads in the dark stands
    for row, (y, col) in enumerate(((640, "#3a1838"), (700, "#2c1030"))):
        for i in range(26):
            x = i * 76 + (38 if row else 0)
            el.append(circle(x, y, 30, col, None, 0))
            el.append(rect(x - 34, y + 20, 68, 80, col, None, 0, rx=20))
    el.append(rect(0, 580, W, 14, "#1a0a1a", None, 0))
    # two spotlight beams crossing on the ring
    el.append(poly([(240, 0), (340, 0), (1100, 760), (760, 760)], "#fff4c0", None, 0, op=0.12))
    el.append(poly([(1580, 0), (1680, 0), (1160, 760), (820, 760)], "#fff4c0", None, 0, op=0.12))
    el.append(rect(0, 0, W, 760, "url(#fspot)", None, 0))
    el.append(rect(0, 740, W, 340, "#3a1420", None, 0))
    return svg(W, H, el, defs)


def floor():
    """The sawdust ring with its red and gold curb."""
    W, H = 1920, 420
    defs = [lin("fsaw", 0, 0, 0, H, [(0, "#c89858"), (1, "#e8c888")])]
    el = [rect(0, 0, W, H, "#5a1a28", None, 0),
          ellipse(960, 300, 1100, 300, "#c81e3a", OUT, 8),
          ellipse(960, 300, 1040, 262, GOLD, OUT, 6),
          ellipse(960, 300, 1000, 240, "url(#fsaw)", OUT, 6)]
    for i in range(40):
        a = i * 2.4
        el.append(ellipse(960 + 800 * math.cos(a) * (i % 7) / 7, 300 + 180 * math.sin(a) * (i % 5) / 5,
                          10, 4, "#a07840", None, 0, op=0.6))
    el.append(poly(star_pts(960, 300, 220, 90, 5), "#f3e4c8", OUT, 6, op=0.5))
    return svg(W, H, el, defs)
