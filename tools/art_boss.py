"""GRUMBOLT, the scrap-yard wrestler: head views, body, arms, overlays and the
defeated pose. Damage marks are cumulative so level n always shows level n-1's."""

from svgkit import OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg

SKIN = "#d8875a"
SKIN_SH = "#b0623c"
SKIN_HI = "#f2ad7e"
SCAR = "#f6c3a8"
BRUISE = "#7b3f8c"
BRUISE_DK = "#4e2460"
BLOOD = "#c8102e"
BLOOD_DK = "#8a0a1e"
STEEL = "#8d97a6"
STEEL_DK = "#566070"
STEEL_HI = "#d5dde6"
GOLD = "#ffc62e"
SINGLET = "#b3362b"
SINGLET_DK = "#7c2219"
GRIME = "#4a2a1a"
BANDAGE = "#f1e6c9"
BANDAGE_SH = "#c9b58d"
STUBBLE = "#5a3a3a"

HW, HH = 340, 380  # head canvas
BW, BH = 640, 600  # body canvas
AW, AH = 340, 560  # arm canvas
SHOULDER = (250, 50)  # the left arm's pivot on its canvas


def head_defs():
    return [
        rad("hskin", 140, 120, 260, [(0, SKIN_HI), (0.45, SKIN), (1, SKIN_SH)]),
        lin("hsteel", 0, 296, 0, 346, [(0, STEEL_HI), (0.5, STEEL), (1, STEEL_DK)]),
    ]


def eyes(view, level, rage=False):
    el = []
    look_up = view == "up"
    for i, ex in enumerate((126, 214)):
        shut = level >= 8 and i == 1
        if shut:
            # swollen shut: a puffy purple lid with a slit
            el.append(ellipse(ex, 204, 26, 18, BRUISE, OUT, 5))
            el.append(line([(ex - 16, 206), (ex + 16, 202)], OUT, 5))
            continue
        el.append(ellipse(ex, 206, 12, 8, "#fff6e6", OUT, 5))
        py = 202 if look_up else 207
        el.append(circle(ex + (-3 if view == "right" else 0), py, 5.5, OUT, None, 0))
    return el


def brow():
    return [path("M80 152 L170 182 L260 152 L264 180 L170 204 L76 180 Z", SKIN_SH, OUT, 7)]


def nose(level):
    el = [path("M160 196 Q146 232 146 246 Q170 264 194 246 Q194 232 180 196 Z", SKIN_SH, OUT, 6),
          path("M154 246 Q162 240 168 248 M186 246 Q178 240 172 248", None, OUT, 4)]
    if level >= 6:
        el.append(path("M158 250 Q156 268 160 284 Q165 286 166 270 Q166 258 164 250 Z", BLOOD, OUT, 3))
    return el


def mouth_closed(view):
    # clenched grimace; the gold tooth peeks out of the lip line
    return [rect(180, 278, 20, 18, GOLD, OUT, 4), rect(184, 281, 5, 8, "#fff3b0", None, 0),
            path("M116 286 Q170 270 224 286", None, OUT, 8)]


def mouth_open(view, level=0):
    el = [path("M118 272 Q170 258 222 272 Q226 312 170 322 Q114 312 118 272 Z", "#3a0c18", OUT, 7),
          path("M132 300 Q170 326 208 300 Q196 314 170 316 Q144 314 132 300 Z", "#d8445a", None, 0),
          path("M126 272 L214 272 L212 285 L128 285 Z", "#fbf4e0", OUT, 3),
          rect(178, 271, 16, 15, GOLD, OUT, 3),
          line([(150, 272), (150, 285)], OUT, 2.5), line([(202, 272), (202, 285)], OUT, 2.5)]
    if level >= 7:
        el.append(rect(160, 272, 12, 13, "#3a0c18", None, 0))
    return el


def iron_jaw():
    el = [path("M104 300 L236 300 L228 344 Q170 356 112 344 Z", "url(#hsteel)", OUT, 6)]
    for x, y in ((120, 312), (220, 312), (126, 334), (214, 334)):
        el.append(circle(x, y, 5, STEEL_HI, OUT, 3))
    el.append(line([(130, 322), (210, 322)], STEEL_DK, 3))
    return el


def scar():
    pts = [(206, 40), (176, 88), (206, 92), (168, 146)]
    el = [line(pts, OUT, 17), line(pts, SCAR, 9)]
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        for t in (0.3, 0.7):
            x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
            el.append(line([(x - 8, y - 4), (x + 8, y + 4)], OUT, 3))
    return el


def damage_face(level):
    el = []
    if level >= 1:
        el.append(ellipse(96, 244, 24, 16, BRUISE, None, 0, op=0.55))
    if level >= 2:
        el.append(line([(96, 96), (130, 80)], BLOOD, 5))
        el.append(line([(104, 106), (134, 92)], BLOOD, 4))
        el.append(path("M258 120 Q268 136 258 144 Q248 136 258 120 Z", "#9fd8ff", OUT, 3))
    if level >= 3:
        el.append(ellipse(126, 206, 28, 21, BRUISE, None, 0, op=0.8))
    if level >= 4:
        el.append(group([rect(-40, -11, 80, 22, "#f0c890", OUT, 4, rx=8), rect(-12, -9, 24, 18, "#d9ad74", None, 0)],
                        "translate(236 66) rotate(35)"))
        el.append(group([rect(-40, -11, 80, 22, "#f0c890", OUT, 4, rx=8)], "translate(236 66) rotate(-35)"))
    if level >= 5:
        el.append(ellipse(112, 128, 30, 20, SKIN_HI, OUT, 5))
        el.append(ellipse(106, 122, 11, 6, "#ffd2b0", None, 0))
        el.append(path("M220 158 L236 166 L226 170 L229 214 L224 214 L220 170 Z", BLOOD, OUT, 3))
    if level >= 6:
        el.append(ellipse(214, 206, 28, 21, BRUISE, None, 0, op=0.8))
        el.append(ellipse(250, 250, 20, 14, BRUISE, None, 0, op=0.5))
    if level >= 7:
        el.append(path("M214 286 Q222 300 218 318 Q212 320 212 306 Z", BLOOD, OUT, 3))
        el.append(ellipse(150, 60, 26, 16, BRUISE, None, 0, op=0.5))
        el.append(line([(70, 170), (92, 196)], BLOOD, 5))
    if level >= 8:
        el.append(ellipse(240, 110, 34, 24, SKIN_HI, OUT, 5))
        el.append(ellipse(240, 110, 20, 13, BRUISE, None, 0, op=0.6))
        el.append(path("M96 200 Q90 240 100 268 Q106 270 104 240 Q104 214 108 204 Z", BLOOD, OUT, 3))
        el.append(line([(120, 150), (150, 140)], BLOOD, 5))
    return el


def ears(view, level):
    el = []
    if view != "right":
        el.append(ellipse(50, 206, 24, 38, SKIN, OUT, 7))
        el.append(path("M46 186 Q36 206 48 226", None, SKIN_SH, 6))
    rx = 270 if view == "right" else 290
    el.append(ellipse(rx, 206, 24, 38, SKIN, OUT, 7))
    el.append(path("M%d 186 Q%d 206 %d 226" % (rx + 4, rx + 14, rx + 2), None, SKIN_SH, 6))
    if level >= 8:
        el.append(group([rect(-22, -8, 44, 16, BANDAGE, OUT, 4, rx=5)], "translate(%d 200) rotate(70)" % rx))
    return el


SKULL = "M170 26 C252 26 288 90 288 172 L294 262 Q294 332 236 342 L104 342 Q46 332 46 262 L52 172 C52 90 88 26 170 26 Z"
SKULL_R = "M150 26 C232 26 268 90 268 172 L276 262 Q276 332 220 342 L96 342 Q40 332 44 262 L50 172 C52 90 74 26 150 26 Z"

FEATURES_TF = {"idle": None,
               "right": "translate(12 0) scale(0.8 1) translate(-20 0)",
               "up": "translate(170 30) scale(1 0.78) translate(-170 -30)"}


def face_features(view, level, mouth=True):
    el = []
    el += scar()
    el += brow()
    el += eyes(view, level)
    el += nose(level)
    if mouth:
        el += mouth_closed(view)
    el += iron_jaw()
    el += damage_face(level)
    return el


def head(view, level):
    el = [rect(92, 280, 156, 100, SKIN_SH, OUT, 7)]  # neck
    if view == "up":
        # knocked back: the jaw's underside and a stretched neck show
        el = [rect(84, 240, 172, 140, SKIN_SH, OUT, 7)]
        el.append(path("M130 300 Q170 330 210 300", None, OUT, 5))
    el += ears(view, level)
    el.append(path(SKULL_R if view == "right" else SKULL, "url(#hskin)", OUT, 8))
    el.append(ellipse(124 if view != "right" else 104, 78, 42, 20, SKIN_HI, None, 0, op=0.7, rot=-20))
    stub = "M64 250 Q70 320 110 338 L230 338 Q270 320 276 250 Q240 290 170 292 Q100 290 64 250 Z"
    el.append(path(stub, STUBBLE, None, 0, op=0.28,
                   extra='transform="%s"' % FEATURES_TF[view] if FEATURES_TF[view] else ""))
    el.append(group(face_features(view, level), FEATURES_TF[view]))
    if view == "up":
        el.append(path("M62 262 Q170 300 278 262 L272 326 Q170 356 68 326 Z", SKIN_SH, None, 0))
        el.append(path("M62 262 Q170 300 278 262", None, OUT, 7))
        el.append(path("M150 320 Q170 334 190 320", None, OUT, 5))
    return svg(HW, HH, el, head_defs())


def mouth_overlay(view, state):
    el = mouth_open(view) if state == "open" else [
        path("M112 266 Q170 254 228 266 L228 298 L112 298 Z", SKIN, None, 0)] + mouth_closed(view)
    return svg(HW, HH, [group(el, FEATURES_TF[view])])


def rage_eyes(view):
    el, defs = [], []
    for i, ex in enumerate((126, 214)):
        # each eye needs its own glow centre: gradients are in user space
        defs.append(rad("rglow%d" % i, ex, 204, 38, [(0, "#ff5a2a", 0.9), (1, "#ff0000", 0)]))
        el.append(ellipse(ex, 204, 38, 26, "url(#rglow%d)" % i, None, 0))
        el.append(ellipse(ex, 204, 16, 10, "#ff2a1a", OUT, 5))
        el.append(ellipse(ex, 202, 7, 4, "#fff3a0", None, 0))
    return svg(HW, HH, [group(el, FEATURES_TF[view])], defs)


# ---------------------------------------------------------------- body

def body(level):
    defs = [lin("bskin", 0, 0, BW, 0, [(0, SKIN_SH), (0.3, SKIN), (0.6, SKIN_HI), (1, SKIN_SH)]),
            lin("bsing", 0, 150, 0, 600, [(0, SINGLET), (1, SINGLET_DK)])]
    el = []
    torso = "M40 92 Q60 40 200 28 L440 28 Q580 40 600 92 L612 190 Q600 300 560 360 L540 600 L100 600 L80 360 Q40 300 28 190 Z"
    el.append(path(torso, "url(#bskin)", OUT, 9))
    el.append(path("M250 28 Q320 72 390 28", None, SKIN_SH, 8))
    # singlet with straps
    sing = ("M150 60 L206 60 Q226 170 320 178 Q414 170 434 60 L490 60 L512 230 Q540 320 520 400 L536 600 "
            "L104 600 L120 400 Q100 320 128 230 Z")
    if level >= 8:
        # one strap snapped: its end hangs down the chest
        sing = ("M150 60 L206 60 Q226 170 320 178 Q410 172 432 150 L460 170 L470 130 L512 230 Q540 320 520 400 L536 600 "
                "L104 600 L120 400 Q100 320 128 230 Z")
    el.append(path(sing, "url(#bsing)", OUT, 8))
    el.append(path("M150 300 Q200 330 250 310 M390 310 Q440 330 490 300", None, SINGLET_DK, 6))
    # grime stains are part of his look from the start
    el.append(ellipse(200, 470, 40, 24, GRIME, None, 0, op=0.35, rot=-15))
    el.append(ellipse(440, 520, 30, 18, GRIME, None, 0, op=0.35, rot=20))
    el.append(ellipse(380, 260, 18, 12, GRIME, None, 0, op=0.3))
    # bolt emblem on the chest
    el.append(circle(320, 300, 58, "#f3d04a", OUT, 7))
    el.append(poly([(330, 256), (298, 306), (322, 306), (306, 348), (346, 290), (320, 290), (338, 256)], SINGLET_DK, OUT, 4))
    # belt
    el.append(path("M100 540 L540 540 L544 600 L96 600 Z", "#3a2a2a", OUT, 7))
    el.append(rect(270, 528, 100, 72, GOLD, OUT, 6, rx=10))
    el.append(circle(320, 564, 18, "#ffe58a", OUT, 4))
    el += body_damage(level)
    return svg(BW, BH, el, defs)


def tear(cx, cy, s):
    pts = [(cx - 30 * s, cy - 4 * s), (cx - 14 * s, cy - 22 * s), (cx - 4 * s, cy - 8 * s), (cx + 10 * s, cy - 26 * s),
           (cx + 30 * s, cy - 2 * s), (cx + 16 * s, cy + 18 * s), (cx + 2 * s, cy + 8 * s), (cx - 12 * s, cy + 22 * s)]
    return [poly(pts, SKIN, OUT, 5), line([(cx - 10 * s, cy), (cx + 12 * s, cy - 4 * s)], SKIN_SH, 4)]


def body_damage(level):
    el = []
    if level >= 1:
        el.append(ellipse(90, 150, 30, 20, BRUISE, None, 0, op=0.5))
    if level >= 2:
        el += [line([(470, 100), (520, 140)], BLOOD, 5), line([(480, 90), (530, 128)], BLOOD, 4)]
    if level >= 3:
        el += tear(200, 420, 1.0)
    if level >= 4:
        el.append(ellipse(560, 170, 32, 22, BRUISE, None, 0, op=0.6))
        el.append(ellipse(330, 130, 26, 16, BRUISE, None, 0, op=0.5))
    if level >= 5:
        el += tear(450, 360, 1.2)
        el.append(path("M450 376 Q446 400 452 420 Q458 400 456 376 Z", BLOOD, OUT, 3))
    if level >= 6:
        el += [line([(160, 110), (200, 150)], BLOOD, 5), line([(150, 120), (186, 160)], BLOOD, 4),
               line([(170, 104), (210, 140)], BLOOD, 4)]
        el.append(ellipse(260, 200, 34, 22, BRUISE, None, 0, op=0.55))
    if level >= 7:
        el += tear(300, 480, 1.3)
        el.append(ellipse(360, 230, 8, 10, BLOOD, OUT, 3))
        el.append(ellipse(230, 250, 6, 8, BLOOD, OUT, 3))
    if level >= 8:
        el += tear(170, 300, 1.1)
        el.append(ellipse(100, 230, 36, 26, BRUISE_DK, None, 0, op=0.5))
        el.append(ellipse(520, 250, 30, 20, BRUISE_DK, None, 0, op=0.5))
        el += [line([(380, 100), (420, 150)], BLOOD, 5), line([(390, 92), (432, 140)], BLOOD, 4)]
    return el


# ---------------------------------------------------------------- arms

def fist_front(cx, cy, s, bandaged=True):
    """The boss's fist seen from the front: four knuckles facing the viewer."""
    g = []
    g.append(rect(-80, -70, 160, 140, SKIN, OUT, 8, rx=40))
    for i, x in enumerate((-54, -18, 18, 54)):
        g.append(rect(x - 18, -74, 36, 74, SKIN_HI if i % 2 else SKIN, OUT, 6, rx=16))
    g.append(path("M-78 10 Q-20 -4 40 20 Q60 40 40 56 L-60 60 Q-80 50 -78 10 Z", SKIN_SH, OUT, 6))
    g.append(ellipse(-36, -60, 10, 5, "#ffd2b0", None, 0))
    g.append(ellipse(30, -60, 10, 5, "#ffd2b0", None, 0))
    return group(g, "translate(%s %s) scale(%s)" % (cx, cy, s))


def arm_idle():
    # viewer-left arm (the boss's right); the right one is its mirror
    el = []
    el.append(path("M190 36 Q330 30 320 170 L250 330 Q190 380 110 340 Q70 300 96 240 L160 70 Z", "url(#askin)", OUT, 9))
    el.append(path("M250 90 Q280 150 250 230", None, SKIN_SH, 7))
    el.append(path("M150 150 Q140 200 120 240", None, SKIN_HI, 8))
    # bandaged forearm rising to the guard
    fore = "M92 300 Q170 280 250 320 L276 440 Q250 480 190 480 L140 480 Q84 470 76 430 Z"
    el.append(path(fore, BANDAGE, OUT, 8))
    for y in (340, 376, 412, 446):
        el.append(path("M%d %d Q%d %d %d %d" % (84, y, 170, y + 18, 262, y + 6), None, BANDAGE_SH, 5))
    el.append(fist_front(180, 462, 1.05))
    return svg(AW, AH, el, [lin("askin", 80, 0, 320, 0, [(0, SKIN_SH), (0.5, SKIN), (1, SKIN_HI)])])


def arm_punch():
    # fist thrown at the viewer: huge and foreshortened
    el = []
    el.append(path("M190 36 Q330 30 320 170 L270 300 L90 290 L150 70 Z", "url(#askin)", OUT, 9))
    el.append(ellipse(180, 300, 110, 60, BANDAGE, OUT, 8))
    el.append(path("M80 296 Q180 330 280 296", None, BANDAGE_SH, 5))
    el.append(fist_front(180, 380, 1.45))
    return svg(AW, AH, el, [lin("askin", 100, 0, 310, 0, [(0, SKIN_SH), (0.5, SKIN), (1, SKIN_HI)])])


def mirror_svg(w, h, inner_svg):
    """Wrap the drawing of another file mirrored left-right."""
    start = inner_svg.index(">") + 1
    inner = inner_svg[start:inner_svg.rindex("</svg>")]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g transform="translate(%d 0) scale(-1 1)">%s</g></svg>\n' % (w, h, w, h, w, inner))


def rage_aura():
    w, h = 1000, 1100
    defs = [rad("aura", 500, 640, 560, [(0, "#ffdd44", 0.0), (0.45, "#ff8a1a", 0.55), (0.8, "#e8141c", 0.45), (1, "#e8141c", 0)])]
    el = []
    pts = []
    import math
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = 520 if i % 2 == 0 else 420
        if math.sin(a) < -0.3:
            r *= 1.0 + 0.18 * (i % 3)
        pts.append((500 + r * 0.85 * math.cos(a), 640 + r * math.sin(a)))
    el.append(poly(pts, "url(#aura)", None, 0))
    return svg(w, h, el, defs)


def defeated():
    """GRUMBOLT flat on his back, seen from the foot end: X eyes, tongue out."""
    # The head, tipped back and drawn 1.45 times larger, rises above the body: the canvas
    # leaves room over it (the drawing below is shifted down by TOP; the pivot is at the foot).
    w, h, top = 1100, 520, 100
    el = []
    el.append(ellipse(550, 370, 520, 40, "#000000", None, 0, op=0.3))
    # arms flopped to the sides
    el.append(path("M300 250 Q180 250 90 300 Q60 330 90 350 Q200 330 310 320 Z", SKIN, OUT, 8))
    el.append(ellipse(80, 330, 52, 40, SKIN, OUT, 8))
    el.append(path("M800 250 Q920 250 1010 300 Q1040 330 1010 350 Q900 330 790 320 Z", SKIN, OUT, 8))
    el.append(ellipse(1020, 330, 52, 40, SKIN, OUT, 8))
    el.append(path("M120 300 L170 300 L170 350 L120 350 Z", BANDAGE, OUT, 5))
    el.append(path("M930 300 L980 300 L980 350 L930 350 Z", BANDAGE, OUT, 5))
    # belly mound and singlet
    el.append(path("M280 340 Q290 170 550 150 Q810 170 820 340 Z", SINGLET, OUT, 9))
    el.append(circle(550, 250, 46, "#f3d04a", OUT, 6))
    el.append(poly([(558, 216), (532, 256), (552, 256), (540, 290), (572, 244), (552, 244), (566, 216)], SINGLET_DK, OUT, 4))
    el += tear(420, 290, 1.0) + tear(690, 230, 0.9)
    el.append(path("M270 340 L830 340 L826 372 L274 372 Z", "#3a2a2a", OUT, 7))
    el.append(rect(505, 330, 90, 50, GOLD, OUT, 6, rx=8))
    # head tipped back behind the belly: dome, X eyes
    hd = [path("M450 150 Q450 40 550 36 Q650 40 650 150 Z", SKIN, OUT, 8),
          line([(508, 78), (528, 98)], OUT, 7), line([(528, 78), (508, 98)], OUT, 7),
          line([(572, 78), (592, 98)], OUT, 7), line([(592, 78), (572, 98)], OUT, 7),
          line([(530, 46), (548, 64), (538, 66), (556, 84)], SCAR, 6),
          ellipse(470, 120, 22, 14, BRUISE, None, 0, op=0.6)]
    el = el[:1] + [group(hd, "translate(550 150) scale(1.45) translate(-550 -150)")] + el[1:]
    el = [group(el, "translate(0 %d)" % top)]
    # spinning stars, over the dome
    for x, y in ((430, 70), (550, 36), (670, 70)):
        el.append(poly([(x, y - 16), (x + 5, y - 5), (x + 16, y - 4), (x + 8, y + 4), (x + 10, y + 16), (x, y + 10),
                        (x - 10, y + 16), (x - 8, y + 4), (x - 16, y - 4), (x - 5, y - 5)], "#ffe14a", OUT, 4))
    return svg(w, h, el)
