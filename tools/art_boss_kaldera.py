"""KALDERA, the volcano's stone warden: a wide basalt block with a small head
sunk between boulder shoulders, obsidian spikes for a crown and lava showing
through its cracks. Head views, body, arms, overlays, rage aura, defeated pose
and its own attacks. Damage marks are cumulative: cracks spread, chunks fall."""

import math

from svgkit import OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg, star_pts

ROCK = "#5e5866"
ROCK_DK = "#3a3444"
ROCK_HI = "#8e86a0"
MOSS = "#4a6a3a"
OBSIDIAN = "#1c1826"
OBS_HI = "#5a4a7a"
LAVA = "#ff6a12"
LAVA_HI = "#ffd23a"
LAVA_DK = "#c02a08"

HW, HH = 320, 300  # head canvas
BW, BH = 900, 660  # body canvas
AW, AH = 420, 640  # arm canvas
SHOULDER = (300, 70)  # the left arm's pivot on its canvas

FEATURES_TF = {"idle": None,
               "right": "translate(160 0) scale(0.8 1) translate(-184 0)",
               "up": "translate(160 150) scale(1 0.8) translate(-160 -170)"}


def crack(pts, glow=True, w=5):
    """A crack in the stone; lava glows in the wider ones."""
    el = [line(pts, OUT, w + 4)]
    if glow:
        el.append(line(pts, LAVA, w))
        el.append(line(pts, LAVA_HI, max(1, w - 3)))
    return el


def spikes(level):
    el = []
    for i, (x, h, lean) in enumerate(((80, 50, -30), (130, 66, -10), (190, 66, 10), (240, 50, 30))):
        top = h
        if (level >= 4 and i == 3) or (level >= 7 and i == 0):
            top = h * 0.4  # snapped off
        tip = (x + lean * top / h, 66 - top)
        el.append(poly([(x - 30, 80), tip, (x + 30, 80)], OBSIDIAN, OUT, 6))
        el.append(line([(x - 10, 72), (tip[0] - 2, tip[1] + 12)], OBS_HI, 5))
    return el


def head_shape(view):
    pts = [(52, 70), (110, 44), (210, 44), (268, 70), (290, 150), (276, 244), (230, 292), (90, 292), (44, 244), (30, 150)]
    if view == "right":
        pts = [(46, 70), (100, 44), (196, 44), (252, 70), (270, 150), (258, 244), (214, 292), (84, 292), (44, 244), (30, 150)]
    return [poly(pts, "url(#kskin)", OUT, 9)]


def brow(level):
    d = "M52 112 L160 132 L268 112 L274 146 L160 162 L46 146 Z"
    if level >= 2:
        d = "M52 112 L160 132 L244 116 L256 132 L274 146 L160 162 L46 146 Z"
    return [path(d, ROCK_DK, OUT, 7), line([(70, 120), (150, 136)], ROCK_HI, 4)]


def eyes(view, level):
    el = []
    for i, ex in enumerate((114, 206)):
        el.append(ellipse(ex, 176, 26, 13, OBSIDIAN, OUT, 5))
        if level >= 8 and i == 1:
            el.append(line([(ex - 18, 176), (ex + 18, 176)], LAVA_DK, 5))  # dimmed
            continue
        dy = -4 if view == "up" else 0
        el.append(ellipse(ex + (-5 if view == "right" else 0), 176 + dy, 15, 7, LAVA, None, 0))
        el.append(ellipse(ex + (-5 if view == "right" else 0), 175 + dy, 7, 3, LAVA_HI, None, 0))
    return el


def mouth_closed():
    return [path("M96 236 L128 226 L160 238 L192 226 L224 236", None, OUT, 9),
            path("M100 236 L128 228 L160 240 L192 228 L220 236", None, LAVA, 3)]


def mouth_open():
    return [path("M90 218 L230 218 L218 266 L160 276 L102 266 Z", LAVA_DK, OUT, 7),
            path("M106 232 L214 232 L206 258 L160 266 L114 258 Z", LAVA, None, 0),
            path("M124 244 L196 244 L190 256 L130 256 Z", LAVA_HI, None, 0),
            poly([(98, 218), (112, 236), (126, 218)], ROCK, OUT, 4), poly([(194, 218), (208, 236), (222, 218)], ROCK, OUT, 4)]


def damage_face(level):
    el = []
    if level >= 1:
        el += crack([(236, 84), (222, 104), (232, 118)], glow=False, w=3)
    if level >= 3:
        el += crack([(70, 190), (88, 210), (80, 236), (96, 256)])
    if level >= 5:
        el.append(poly([(246, 190), (276, 196), (270, 236), (240, 226)], ROCK_DK, OUT, 5))
        el.append(poly([(252, 204), (266, 206), (262, 224), (250, 220)], LAVA, None, 0))
    if level >= 6:
        el += crack([(200, 140), (210, 170), (196, 200)], w=4)
    if level >= 7:
        el.append(path("M100 266 Q96 284 102 296 Q108 296 108 282 Z", LAVA, OUT, 3))
    if level >= 8:
        el += crack([(150, 60), (164, 96), (150, 120), (170, 132)], w=6)
        el += crack([(200, 256), (214, 280), (206, 292)], w=4)
    return el


def head_defs():
    return [rad("kskin", 140, 120, 240, [(0, ROCK_HI), (0.5, ROCK), (1, ROCK_DK)])]


def features(view, level):
    return brow(level) + eyes(view, level) + mouth_closed() + damage_face(level)


def head(view, level):
    el = [rect(110, 260, 100, 40, ROCK_DK, OUT, 7)]  # the stub of neck sunk in the shoulders
    el += spikes(level) if view != "up" else [group(spikes(level), "translate(0 22)")]
    el += head_shape(view)
    el.append(ellipse(120 if view != "right" else 104, 80, 40, 14, ROCK_HI, None, 0, op=0.6, rot=-12))
    el.append(ellipse(250, 100, 20, 10, MOSS, None, 0, op=0.7))
    el.append(group(features(view, level), FEATURES_TF[view]))
    if view == "up":
        el.append(path("M56 246 Q160 284 264 246 L244 292 L76 292 Z", ROCK_DK, OUT, 6))
    return svg(HW, HH, el, head_defs())


def mouth_overlay(view, state):
    if state == "open":
        el = mouth_open()
    else:
        el = mouth_closed()
    return svg(HW, HH, [group(el, FEATURES_TF[view])])


def rage_eyes(view):
    el, defs = [], []
    for i, ex in enumerate((114, 206)):
        defs.append(rad("kglow%d" % i, ex, 176, 44, [(0, "#fff0a0", 0.95), (0.4, LAVA, 0.7), (1, "#ff2000", 0)]))
        el.append(ellipse(ex, 176, 44, 28, "url(#kglow%d)" % i, None, 0))
        el.append(ellipse(ex, 176, 20, 9, "#fff6c0", OUT, 4))
    return svg(HW, HH, [group(el, FEATURES_TF[view])], defs)


# ---------------------------------------------------------------- body

def body(level):
    defs = [lin("kbody", 0, 0, BW, 0, [(0, ROCK_DK), (0.3, ROCK), (0.6, ROCK_HI), (1, ROCK_DK)]),
            rad("kcore", 450, 300, 120, [(0, "#fff6c0"), (0.4, LAVA_HI), (0.8, LAVA), (1, LAVA_DK)])]
    el = []
    # stubby boulder legs
    for x in (300, 600):
        el.append(poly([(x - 110, 540), (x + 110, 540), (x + 130, 660), (x - 130, 660)], ROCK_DK, OUT, 8))
    torso = [(60, 90), (200, 30), (700, 30), (840, 90), (870, 220), (780, 420), (720, 580), (180, 580), (120, 420), (30, 220)]
    if level >= 8:
        torso = [(60, 90), (200, 30), (700, 30), (840, 90), (870, 220), (800, 300), (820, 360), (780, 420), (720, 580),
                 (180, 580), (120, 420), (30, 220)]
    el.append(poly(torso, "url(#kbody)", OUT, 10))
    # rock plates
    for pts in (((200, 60), (440, 50), (420, 170), (220, 190)), ((480, 50), (700, 60), (690, 190), (480, 170)),
                ((170, 300), (300, 280), (320, 460), (200, 470)), ((600, 280), (730, 300), (700, 470), (580, 460))):
        el.append(poly(list(pts), None, ROCK_DK, 6))
    el.append(ellipse(240, 100, 70, 20, ROCK_HI, None, 0, op=0.5, rot=-8))
    el.append(ellipse(720, 520, 60, 22, MOSS, None, 0, op=0.6))
    # the molten heart glowing through its chest
    el.append(poly([(390, 230), (450, 200), (510, 230), (530, 300), (490, 380), (410, 380), (370, 300)], OBSIDIAN, OUT, 8))
    el.append(circle(450, 300, 62, "url(#kcore)", OUT, 5))
    el += crack([(450, 380), (440, 450), (460, 520), (450, 578)])
    el += crack([(250, 40), (280, 120), (260, 180)], glow=False, w=4)
    el += body_damage(level)
    return svg(BW, BH, el, defs)


def body_damage(level):
    el = []
    if level >= 1:
        el += crack([(640, 120), (610, 170), (630, 210)], glow=False, w=3)
    if level >= 2:
        el += crack([(120, 200), (170, 230), (160, 280)], w=4)
    if level >= 3:
        el.append(poly([(760, 150), (830, 170), (810, 230), (750, 210)], ROCK_DK, OUT, 5))
        el.append(poly([(770, 170), (812, 182), (800, 214), (764, 202)], LAVA, None, 0))
    if level >= 4:
        el += crack([(520, 230), (600, 260), (640, 340), (700, 360)], w=5)
    if level >= 5:
        el += crack([(200, 420), (260, 480), (240, 560)], w=5)
    if level >= 6:
        el.append(poly([(90, 120), (150, 100), (170, 150), (110, 170)], ROCK_DK, OUT, 5))
        el += crack([(370, 300), (300, 330), (250, 320)], w=5)
    if level >= 7:
        el += crack([(560, 440), (620, 500), (600, 578)], w=6)
        el.append(path("M620 500 Q616 530 624 556 Q632 530 628 500 Z", LAVA_HI, OUT, 3))
    if level >= 8:
        el += crack([(450, 30), (430, 120), (460, 200)], w=7)
        el += crack([(60, 300), (140, 340), (180, 420)], w=6)
    return el


# ---------------------------------------------------------------- arms

def fist(cx, cy, s):
    g = [poly([(-100, -70), (-40, -100), (60, -96), (104, -60), (110, 40), (70, 96), (-60, 100), (-110, 50)], ROCK, OUT, 9)]
    for x in (-60, -10, 40):
        g.append(poly([(x - 24, -96), (x + 22, -100), (x + 30, -40), (x - 20, -36)], ROCK_HI, OUT, 6))
    g.append(poly([(-104, 10), (30, 0), (60, 50), (-70, 80)], ROCK_DK, OUT, 6))
    g += crack([(-20, -20), (10, 20), (0, 60)], w=4)
    return group(g, "translate(%s %s) scale(%s)" % (cx, cy, s))


def arm_defs():
    return [lin("karm", 80, 0, 400, 0, [(0, ROCK_DK), (0.5, ROCK), (1, ROCK_HI)])]


def arm_idle():
    el = [circle(300, 90, 96, "url(#karm)", OUT, 9),
          poly([(230, 120), (360, 140), (320, 360), (180, 360)], "url(#karm)", OUT, 9),
          poly([(170, 330), (320, 340), (330, 470), (150, 470)], "url(#karm)", OUT, 9)]
    el += crack([(300, 40), (320, 90), (300, 130)], w=4)
    el.append(ellipse(280, 60, 40, 14, ROCK_HI, None, 0, op=0.5, rot=-20))
    el.append(fist(236, 540, 0.95))
    return svg(AW, AH, el, arm_defs())


def arm_punch():
    el = [circle(300, 90, 96, "url(#karm)", OUT, 9),
          poly([(220, 120), (370, 140), (340, 340), (130, 330)], "url(#karm)", OUT, 9),
          fist(230, 420, 1.5)]
    return svg(AW, AH, el, arm_defs())


def rage_aura():
    w, h = 1300, 1150
    defs = [rad("kaura", 650, 660, 640, [(0, "#fff0a0", 0.0), (0.45, LAVA, 0.6), (0.8, LAVA_DK, 0.5), (1, LAVA_DK, 0)])]
    pts = []
    for i in range(26):
        a = 2 * math.pi * i / 26
        r = 600 if i % 2 == 0 else 470
        pts.append((650 + r * math.cos(a), 660 + r * 0.9 * math.sin(a)))
    el = [poly(pts, "url(#kaura)", None, 0)]
    for x, y in ((200, 300), (1100, 260), (160, 800), (1140, 820), (650, 90), (420, 160), (900, 150)):
        el.append(circle(x, y, 14, LAVA_HI, None, 0, op=0.9))
    return svg(w, h, el, defs)


def defeated():
    """KALDERA fallen to a heap of rubble, the head on top, its light gone out."""
    w, h = 1200, 420
    el = [ellipse(600, 380, 560, 40, "#000000", None, 0, op=0.35)]
    for x, y, r in ((260, 330, 110), (420, 300, 140), (620, 290, 160), (820, 310, 130), (980, 340, 100),
                    (520, 360, 90), (740, 360, 100)):
        el.append(poly([(x - r, y + 40), (x - r * 0.7, y - r * 0.5), (x, y - r * 0.7), (x + r * 0.8, y - r * 0.4),
                        (x + r, y + 40)], ROCK, OUT, 8))
    el += crack([(420, 240), (440, 300), (420, 340)])
    el += crack([(800, 240), (780, 300), (800, 340)], w=4)
    # the head, tipped over
    hd = [poly([(-90, -60), (90, -70), (110, 40), (60, 90), (-70, 90), (-110, 30)], ROCK, OUT, 8),
          line([(-50, -10), (-14, 14)], OUT, 8), line([(-14, -10), (-50, 14)], OUT, 8),
          line([(20, -10), (56, 14)], OUT, 8), line([(56, -10), (20, 14)], OUT, 8),
          path("M-40 50 L40 50", None, OUT, 8)]
    el.append(group(hd, "translate(620 130) rotate(-14)"))
    for x, y in ((520, 40), (620, 20), (720, 44)):
        el.append(poly(star_pts(x, y, 18, 7, 5), "#ffe14a", OUT, 4))
    return svg(w, h, el)


# ---------------------------------------------------------------- its attacks

def attack_punch():
    W = H = 900
    el = [circle(450, 470, 440, LAVA, None, 0, op=0.12)]
    for i in range(12):
        a = i * math.pi / 6
        el.append(line([(450 + 320 * math.cos(a), 470 + 320 * math.sin(a)), (450 + 440 * math.cos(a), 470 + 440 * math.sin(a))],
                       LAVA_HI, 16, op=0.6))
    el.append(fist(450, 470, 3.0))
    return svg(W, H, el)


def bullet():
    """A flaming lava rock; the tip is its leading side."""
    W, H = 180, 110
    el = [poly([(0, 30), (90, 40), (90, 70), (0, 80)], LAVA, None, 0, op=0.5),
          poly([(40, 42), (110, 46), (110, 64), (40, 68)], LAVA_HI, None, 0, op=0.7),
          poly([(100, 20), (150, 16), (176, 52), (156, 92), (104, 92), (84, 56)], ROCK_DK, OUT, 6)]
    el += crack([(120, 30), (136, 56), (124, 80)], w=4)
    return svg(W, H, el)


def muzzle_flash():
    W = H = 260
    defs = [rad("kmf", 130, 130, 130, [(0, "#ffffff"), (0.35, LAVA_HI), (0.75, LAVA), (1, LAVA_DK)])]
    el = [poly(star_pts(130, 130, 124, 56, 7, jitter=[1, 0.8, 1.1, 0.9]), "url(#kmf)", OUT, 6)]
    for x, y in ((40, 60), (220, 70), (60, 220), (210, 210)):
        el.append(circle(x, y, 12, ROCK_DK, OUT, 3))
    return svg(W, H, el, defs)


def camera():
    """The glowing crystal it raises before its blinding flare."""
    W, H = 320, 240
    el = [poly([(160, 10), (220, 80), (200, 220), (120, 220), (100, 80)], "#ffb040", OUT, 8),
          poly([(160, 10), (180, 90), (160, 220), (140, 90)], LAVA_HI, None, 0),
          poly([(100, 80), (160, 100), (220, 80)], None, OUT, 4, closed=False),
          circle(160, 120, 26, "#ffffff", None, 0, op=0.8)]
    return svg(W, H, el)


def photo_flash():
    W, H = 1920, 1080
    defs = [rad("kpf", 960, 540, 1100, [(0, "#fff8e0", 1), (0.4, "#ffd080", 0.95), (1, "#ff7020", 0.6)])]
    return svg(W, H, [rect(0, 0, W, H, "url(#kpf)", None, 0)], defs)


def photo_frame():
    """A ring of glowing rocks round the screen after the flare."""
    W, H = 1920, 1080
    d = "M0 0 H1920 V1080 H0 Z M140 130 Q960 60 1780 130 Q1860 540 1780 880 Q960 960 140 880 Q60 540 140 130 Z"
    el = [path(d, ROCK_DK, OUT, 10, extra='fill-rule="evenodd"'),
          path("M140 130 Q960 60 1780 130 Q1860 540 1780 880 Q960 960 140 880 Q60 540 140 130 Z", None, LAVA, 12)]
    for x, y in ((80, 80), (500, 40), (960, 30), (1420, 40), (1840, 80), (60, 540), (1860, 540),
                 (80, 1000), (500, 1040), (960, 1050), (1420, 1040), (1840, 1000)):
        el.append(poly([(x - 60, y + 30), (x - 30, y - 40), (x + 40, y - 36), (x + 64, y + 24), (x + 10, y + 50)], ROCK, OUT, 7))
    return svg(W, H, el)


def tnt():
    """A magma boulder about to burst."""
    W, H = 220, 220
    el = [circle(110, 116, 96, ROCK_DK, OUT, 8)]
    el += crack([(60, 60), (100, 110), (80, 170)], w=8)
    el += crack([(100, 110), (160, 90), (180, 140)], w=7)
    el.append(ellipse(80, 80, 26, 12, ROCK_HI, None, 0, op=0.5, rot=-30))
    el.append(poly(star_pts(110, 20, 22, 9, 6), LAVA_HI, OUT, 4))
    return svg(W, H, el)


# ---------------------------------------------------------------- its arena

def background():
    """The volcano's heart: basalt columns, lava falls and a glowing lake."""
    W, H = 1920, 1080
    defs = [lin("ksky", 0, 0, 0, 760, [(0, "#120a12"), (0.6, "#3a1410"), (1, "#8a2a0a")]),
            lin("kfall", 0, 0, 0, 700, [(0, LAVA_HI), (1, LAVA)])]
    el = [rect(0, 0, W, H, "url(#ksky)", None, 0)]
    # stalactites
    for i in range(16):
        x = i * 128 + 30
        hgt = 80 + (i * 53) % 120
        el.append(poly([(x - 40, -4), (x + 40, -4), (x + 6, hgt)], "#1e1418", OUT, 5))
    # lava falls pouring down the far wall
    for x, w in ((380, 70), (1460, 90)):
        el.append(rect(x, 60, w, 640, "url(#kfall)", OUT, 6))
        el.append(line([(x + w / 3, 80), (x + w / 3, 690)], "#fff0a0", 6, op=0.6))
    # basalt columns
    for i, (x, top) in enumerate(((0, 300), (110, 360), (220, 280), (1600, 320), (1700, 260), (1810, 340))):
        el.append(rect(x, top, 110, 760 - top, "#2a2230", OUT, 7))
        el.append(poly([(x, top), (x + 55, top - 30), (x + 110, top)], "#3a3040", OUT, 6))
        el.append(line([(x + 20, top + 20), (x + 20, 740)], "#40384a", 5))
    # the lava lake's glow behind the arena
    el.append(ellipse(960, 720, 1000, 110, LAVA, OUT, 6))
    el.append(ellipse(960, 716, 900, 70, LAVA_HI, None, 0, op=0.7))
    for x in (500, 800, 1180, 1400):
        el.append(circle(x, 700, 14, "#fff4c0", OUT, 3))
    el.append(rect(0, 740, W, 340, "#1a1014", None, 0))
    return svg(W, H, el, defs)


def floor():
    """A cracked basalt slab with lava in its seams."""
    W, H = 1920, 420
    defs = [lin("kslab", 0, 0, 0, H, [(0, "#2a2430"), (1, "#4a4050")])]
    el = [poly([(120, 0), (1800, 0), (1920, 100), (1920, H), (0, H), (0, 100)], "url(#kslab)", OUT, 8)]
    for pts in (((200, 0), (320, 140), (260, 280), (340, 420)), ((960, 0), (900, 160), (1000, 300), (960, 420)),
                ((1600, 0), (1500, 180), (1580, 420)), ((0, 220), (400, 200), (700, 260), (1000, 300)),
                ((1000, 300), (1400, 240), (1920, 260))):
        el += crack(list(pts), w=7)
    el.append(ellipse(960, 250, 300, 60, LAVA_DK, None, 0, op=0.35))
    return svg(W, H, el, defs)
