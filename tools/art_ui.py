"""Interface: bars, panels, buttons, fatality tokens, overlays, touch buttons and
the simple menu pieces. Words a player reads are not painted: a piece names
them (svgkit.words) and the game draws them in its font, in the player's
language; only the game's and the studio's names are lettered, as strokes."""

import math
import random
from svgkit import (OUT, path, circle, ellipse, rect, poly, line, group, lin, rad, svg,
                    star_pts, blob_pts, smooth_closed, lettering, text_width, words)

BLOOD = "#c8102e"
GOLD = "#ffc62e"
PANEL = "#3a2046"
PANEL_HI = "#5a3468"


def bar_frame(w, h, accent):
    d = "M%d 4 H%d Q%d 4 %d %d V%d Q%d %d %d %d H%d Q4 %d 4 %d V%d Q4 4 %d 4 Z" % (
        h / 2, w - h / 2, w - 4, w - 4, h / 2, h / 2, w - 4, h - 4, w - h / 2, h - 4, h / 2, h - 4, h / 2, h / 2, h / 2)
    m = 0.26 * h
    el = [path(d, "#241430", OUT, 8), rect(m, m, w - 2 * m, h - 2 * m, "#120a18", None, 0, rx=(h - 2 * m) / 3)]
    el.append(path("M%d 10 H%d" % (h / 2, w - h / 2), None, accent, 4, op=0.8))
    return svg(w, h, el)


def bar_fill(w, h, c1, c2, gid):
    defs = [lin(gid, 0, 0, 0, h, [(0, c1), (0.5, c2), (1, c2)])]
    el = [rect(0, 0, w, h, "url(#%s)" % gid, None, 0, rx=h / 3),
          rect(h / 4, h * 0.16, w - h / 2, h * 0.22, "#ffffff", None, 0, rx=h * 0.1, op=0.45)]
    return svg(w, h, el, defs)


def panel(w, h):
    el = [rect(8, 14, w - 16, h - 16, "#140a1a", None, 0, rx=36),
          rect(6, 6, w - 12, h - 18, PANEL, OUT, 10, rx=36),
          rect(24, 24, w - 48, h - 56, PANEL_HI, None, 0, rx=24, op=0.5)]
    return svg(w, h, el)


def panel_title(w, title):
    """A panel's title across its top, in gold."""
    return words(title, (40, 30, w - 80, 112), 100, GOLD)


def button(w, h, icon=None, color="#e8502a"):
    el = [rect(6, 14, w - 12, h - 16, "#140a1a", None, 0, rx=(h - 16) / 2),
          rect(6, 6, w - 12, h - 18, color, OUT, 8, rx=(h - 18) / 2),
          rect(26, 16, w - 52, (h - 18) * 0.3, "#ffffff", None, 0, rx=(h - 18) * 0.15, op=0.3)]
    x = 30
    cy = (h - 12) / 2 + 2
    if icon == "play":
        el.append(poly([(x + 10, cy - 30), (x + 60, cy), (x + 10, cy + 30)], "#ffffff", OUT, 6))
    elif icon == "home":
        el.append(poly([(x + 35, cy - 34), (x + 72, cy), (x + 60, cy), (x + 60, cy + 30), (x + 10, cy + 30),
                        (x + 10, cy), (x - 2, cy)], "#ffffff", OUT, 6))
    elif icon == "replay":
        # Three quarters of a turn round (x + 40, cy), clockwise from the right, arrow at the top.
        arc = "M%s %s A28 28 0 1 1 %s %s" % (x + 68, cy, x + 40, cy - 28)
        el.append(path(arc, None, OUT, 16))
        el.append(path(arc, None, "#ffffff", 8))
        el.append(poly([(x + 34, cy - 44), (x + 58, cy - 28), (x + 34, cy - 12)], "#ffffff", OUT, 5))
    elif icon == "star":
        el.append(poly(star_pts(x + 40, cy + 2, 36, 15, 5), "#ffffff", OUT, 6))
    elif icon == "more":
        for dx, dy in ((0, 0), (36, 0), (0, 36), (36, 36)):
            el.append(rect(x + 6 + dx, cy - 34 + dy, 30, 30, "#ffffff", OUT, 5, rx=6))
    return svg(w, h, el)


def button_label(w, h, label, icon=True):
    """A button's words, between its icon (which ends 102 px in) and its right end."""
    left = 108 if icon else 20
    return words(label, (left, 10, w - 10 - left, h - 26), 60, "#ffffff")


def arrow(cx, cy, ang, size, color):
    """Thick arrow pointing `ang` degrees clockwise from up."""
    s = size
    pts = [(0, -s), (s * 0.75, -s * 0.1), (s * 0.3, -s * 0.1), (s * 0.3, s * 0.8), (-s * 0.3, s * 0.8),
           (-s * 0.3, -s * 0.1), (-s * 0.75, -s * 0.1)]
    return group([poly(pts, color, OUT, max(4, s / 9))], "translate(%s %s) rotate(%s)" % (cx, cy, ang))


def shield(cx, cy, s, color, op=None):
    d = "M0 %s Q%s %s %s %s Q%s %s 0 %s Q%s %s %s %s Q%s %s 0 %s Z" % (
        -s, s * 0.5, -s * 0.7, s * 0.85, -s * 0.8, s * 0.9, s * 0.4, s, -s * 0.9, s * 0.4, -s * 0.85, -s * 0.8,
        -s * 0.5, -s * 0.7, -s)
    return group([path(d, color, OUT, max(5, s / 9), op=op),
                  path("M0 %s V%s M%s %s H%s" % (-s * 0.6, s * 0.7, -s * 0.5, -s * 0.1, s * 0.5), None, "#ffffff", s / 7, op=op)],
                 "translate(%s %s)" % (cx, cy))


def fist_icon(cx, cy, s, color="#ffffff"):
    g = [rect(-40, -30, 80, 64, color, OUT, 6, rx=18)]
    for x in (-27, -9, 9, 27):
        g.append(rect(x - 9, -38, 18, 30, color, OUT, 5, rx=8))
    g.append(path("M-40 6 Q0 -4 24 10", None, OUT, 5))
    return group(g, "translate(%s %s) scale(%s)" % (cx, cy, s))


TOKENS = {"hl": (-45, "#2b7fc1"), "ll": (-135, "#2b7fc1"), "lr": (135, "#d8342c"), "hr": (45, "#d8342c")}


def token(kind):
    W = H = 150
    el = [circle(75, 80, 66, "#140a1a", None, 0), circle(75, 75, 66, "#fff4dc", OUT, 8)]
    if kind == "bl":
        el.append(circle(75, 75, 54, "#3aa04a", None, 0))
        el.append(shield(75, 76, 40, "#7ad06a"))
    else:
        ang, col = TOKENS[kind]
        el.append(circle(75, 75, 54, col, None, 0))
        el.append(fist_icon(75, 78, 0.55, "#ffd0a0"))
        r = math.radians(ang)
        el.append(arrow(75 + 34 * math.sin(r), 75 - 34 * math.cos(r), ang, 30, "#ffe14a"))
    return svg(W, H, el)


def token_lit():
    W = H = 190
    defs = [rad("tl", 95, 95, 95, [(0, "#fff6a0", 0), (0.62, "#fff6a0", 0), (0.72, "#ffe14a", 0.95), (1, "#ff9a1a", 0)])]
    el = [circle(95, 95, 95, "url(#tl)", None, 0), circle(95, 95, 72, None, "#ffe14a", 8)]
    return svg(W, H, el, defs)


def token_pressed():
    W = H = 150
    el = [circle(75, 75, 66, "#1a1020", None, 0, op=0.45),
          poly([(40, 78), (64, 104), (112, 50)], None, OUT, 24, closed=False),
          poly([(40, 78), (64, 104), (112, 50)], None, "#7aff6a", 12, closed=False)]
    return svg(W, H, el)


def blood_overlay():
    rnd = random.Random(21)
    W, H = 1920, 1080
    defs = [rad("bo", 960, 540, 1100, [(0, "#8a0a1e", 0), (0.6, "#8a0a1e", 0), (1, "#8a0a1e", 0.7)])]
    el = [rect(0, 0, W, H, "url(#bo)", None, 0)]
    spots = [(0, 0), (1920, 0), (0, 1080), (1920, 1080), (500, 0), (1400, 1080), (0, 560), (1920, 480), (1200, 0), (700, 1080)]
    for x, y in spots:
        r = rnd.uniform(110, 200)
        el.append(path(smooth_closed(blob_pts(x, y, r, 11, rnd, 0.35)), BLOOD, OUT, 6, op=0.85))
        for _ in range(4):
            a = rnd.uniform(0, 2 * math.pi)
            d = r * rnd.uniform(1.15, 1.5)
            el.append(circle(x + d * math.cos(a), y + d * math.sin(a), rnd.uniform(10, 24), BLOOD, OUT, 4, op=0.85))
    # drips running down from the top edge
    for x in (260, 620, 1320, 1650):
        ln = rnd.uniform(140, 260)
        el.append(path("M%d 0 V%d Q%d %d %d %d Q%d %d %d %d V0 Z" % (
            x - 12, ln, x - 12, ln + 24, x, ln + 24, x + 12, ln + 24, x + 12, ln), BLOOD, OUT, 4, op=0.85))
    return svg(W, H, el, defs)


def damage_flash():
    W, H = 1920, 1080
    defs = [rad("df", 960, 540, 1120, [(0, "#ff1020", 0), (0.45, "#ff1020", 0.05), (1, "#ff1020", 0.75)])]
    return svg(W, H, [rect(0, 0, W, H, "url(#df)", None, 0)], defs)


# ---------------------------------------------------------------- touch buttons

def touch_disc(W, extra, col="#ffffff"):
    c = W / 2
    return [circle(c, c, c - 8, "#1a1020", None, 0, op=0.35), circle(c, c, c - 8, None, col, 8, op=0.7)] + extra


def touch_punch(kind):
    W = 220
    ang, col = TOKENS[kind]
    r = math.radians(ang)
    el = touch_disc(W, [fist_icon(110, 116, 0.8, "#ffffff"),
                        arrow(110 + 56 * math.sin(r), 110 - 56 * math.cos(r), ang, 40, col)])
    return svg(W, W, el)


def touch_block():
    W = 240
    return svg(W, W, touch_disc(W, [shield(120, 122, 62, "#7ad06a", op=0.85)]))


def rage_icon(cx, cy, s):
    flame = "M0 -90 Q40 -40 50 -10 Q66 -50 60 -70 Q100 -20 90 30 Q80 90 0 96 Q-80 90 -90 30 Q-96 -20 -60 -60 Q-60 -20 -40 -10 Q-40 -60 0 -90 Z"
    return group([path(flame, "#ff5a1a", OUT, 8), path("M0 -40 Q40 0 40 36 Q36 70 0 74 Q-36 70 -40 36 Q-40 0 0 -40 Z", "#ffe14a", None, 0),
                  fist_icon(0, 34, 0.55, "#ffd0a0")], "translate(%s %s) scale(%s)" % (cx, cy, s))


def touch_rage():
    W = 220
    return svg(W, W, touch_disc(W, [rage_icon(110, 104, 0.8)], "#ffb020"))


def pause_glyph(cx, cy, s, col):
    return [rect(cx - 26 * s, cy - 32 * s, 18 * s, 64 * s, col, OUT, 5, rx=4),
            rect(cx + 8 * s, cy - 32 * s, 18 * s, 64 * s, col, OUT, 5, rx=4)]


def touch_pause():
    W = 130
    return svg(W, W, touch_disc(W, pause_glyph(65, 65, 0.9, "#ffffff")))


def rage_button():
    W = 200
    defs = [rad("rb", 100, 100, 100, [(0, "#ffe14a"), (0.6, "#ff7a1a"), (1, "#c8102e")])]
    el = [circle(100, 106, 90, "#140a1a", None, 0), circle(100, 100, 90, "url(#rb)", OUT, 9),
          poly(star_pts(100, 100, 88, 70, 14), None, "#fff6a0", 5), rage_icon(100, 96, 0.72)]
    return svg(W, W, el, defs)


def pause_button():
    W = 120
    el = [circle(60, 64, 52, "#140a1a", None, 0), circle(60, 60, 52, PANEL, OUT, 8)] + pause_glyph(60, 60, 0.8, "#ffffff")
    return svg(W, W, el)


def rage_flag():
    W, H = 160, 200
    el = [rect(14, 10, 14, 186, "#8d97a6", OUT, 5, rx=5),
          path("M28 20 Q90 0 150 26 Q120 54 150 84 Q90 110 28 90 Z", "#e8141c", OUT, 7),
          poly([(84, 30), (66, 60), (80, 60), (70, 86), (100, 50), (86, 50), (96, 30)], "#ffe14a", OUT, 4)]
    return svg(W, H, el)


def score_panel():
    W, H = 380, 120
    el = [rect(6, 12, W - 12, H - 14, "#140a1a", None, 0, rx=22), rect(6, 6, W - 12, H - 18, PANEL, OUT, 8, rx=22),
          rect(20, 18, W - 40, 24, "#ffffff", None, 0, rx=10, op=0.12)]
    return svg(W, H, el)


def chain_badge():
    W, H = 240, 180
    el = [poly(star_pts(120, 90, 86, 62, 12), "#140a1a", None, 0, extra='transform="translate(0 6) scale(1 1)"'),
          path("M" + " L".join("%0.1f %0.1f" % (120 + (x - 120) * 1.3, y) for x, y in star_pts(120, 90, 86, 62, 12)) + " Z",
               "#ff7a1a", OUT, 7),
          ellipse(120, 90, 96, 52, "#ffe14a", OUT, 5)]
    return svg(W, H, el)


def end_panel():
    W, H = 900, 760
    el = [rect(8, 16, W - 16, H - 18, "#140a1a", None, 0, rx=40), rect(6, 6, W - 12, H - 20, PANEL, OUT, 10, rx=40),
          rect(80, 190, W - 160, 190, "#1a1020", OUT, 6, rx=24)]
    return svg(W, H, el)


# ---------------------------------------------------------------- menus

def logo():
    text = "BOSSBRAWL"
    u = 26
    tw = text_width(text, u)
    W, H = int(tw + 140), 340
    defs = [lin("lg", 0, 80, 0, 80 + 6 * u, [(0, "#fff6a0"), (0.4, "#ffb020"), (1, "#e8401a")])]
    burst = [(W / 2 + (x - W / 2), H / 2 + (y - H / 2) * (H - 20) / (W - 20))
             for x, y in star_pts(W / 2, H / 2, W / 2 - 10, W / 2 - 70, 22, jitter=[1, 1, 0.9, 1])]
    el = [poly(burst, "#c8102e", OUT, 10)]
    el += lettering(text, 70, (H - 6 * u) / 2, u, "url(#lg)", weight=1.4, ow=u * 0.6)[0]
    # bolt accent echoes the boss's scar
    el.append(poly([(W - 60, 24), (W - 100, 90), (W - 74, 90), (W - 96, 150), (W - 40, 70), (W - 66, 70), (W - 44, 24)], GOLD, OUT, 6))
    return svg(W, H, el, defs)


def studio_logo():
    text = "BRAMBLEFORGE"
    u = 12
    tw = text_width(text, u)
    W, H = max(int(tw + 80), 600), 460
    cx = W / 2
    el = []
    # anvil
    anvil = ("M{a} 190 H{b} Q{c} 200 {d} 180 Q{c} 240 {e} 250 L{f} 300 H{g} V330 H{h} V300 L{i} 250 Q{j} 240 {a} 190 Z"
             .format(a=cx - 150, b=cx + 110, c=cx + 170, d=cx + 200, e=cx + 100, f=cx + 60, g=cx + 110, h=cx - 110,
                     i=cx - 60, j=cx - 140))
    # bramble: a thorny vine curling over the anvil
    vine = "M%s 200 Q%s 60 %s 90 Q%s 120 %s 60 Q%s 20 %s 70" % (cx - 170, cx - 120, cx - 30, cx + 40, cx + 80, cx + 130, cx + 170)
    el.append(path(vine, None, OUT, 22))
    el.append(path(vine, "none", "#4a8a3a", 12))
    for (x, y, a) in ((cx - 140, 130, -30), (cx - 60, 86, 10), (cx + 20, 104, -20), (cx + 100, 56, 20), (cx + 150, 48, 60)):
        el.append(group([poly([(-8, 0), (0, -26), (8, 0)], "#7ac05a", OUT, 4)], "translate(%s %s) rotate(%s)" % (x, y, a)))
    for (x, y) in ((cx - 90, 70), (cx + 60, 40)):
        el.append(circle(x, y, 16, "#8a2a6a", OUT, 5))
        el.append(circle(x - 5, y - 5, 5, "#d07ab0", None, 0))
    el.append(path(anvil, "#5a6070", OUT, 9))
    el.append(path("M%s 196 H%s" % (cx - 130, cx + 100), None, "#a0a8b8", 6))
    el.append(poly(star_pts(cx + 150, 150, 26, 10, 5), "#ffb020", OUT, 4))
    el += lettering(text, (W - tw) / 2, 370, u, "#e8e0d0", weight=1.3)[0]
    return svg(W, H, el)


def spinner():
    W = 160
    el = []
    for i in range(12):
        a = i * math.pi / 6
        op = 0.2 + 0.8 * i / 11
        el.append(line([(80 + 40 * math.sin(a), 80 - 40 * math.cos(a)), (80 + 66 * math.sin(a), 80 - 66 * math.cos(a))],
                       GOLD, 16, op=op))
    return svg(W, W, el)


def gameover_bg():
    W, H = 1920, 1080
    defs = [rad("go", 960, 500, 1200, [(0, "#4a1020"), (0.6, "#240a18"), (1, "#0a0408")])]
    el = [rect(0, 0, W, H, "url(#go)", None, 0)]
    for i in range(24):
        a = i * math.pi / 12
        el.append(poly([(960, 500), (960 + 1800 * math.cos(a), 500 + 1800 * math.sin(a)),
                        (960 + 1800 * math.cos(a + 0.12), 500 + 1800 * math.sin(a + 0.12))], "#ffffff", None, 0, op=0.04))
    el.append(ellipse(960, 1000, 700, 80, "#000000", None, 0, op=0.4))
    return svg(W, H, el, defs)


def items():
    a = []

    def add(n, t, p, purpose, at=None, words=None):
        a.append((n, t, p, purpose, at, words))

    add("ui/health_frame.svg", bar_frame(780, 74, "#ffe14a"), (0, 1), "health bar frame (player top-left, boss top-right)")
    add("ui/health_fill_player.svg", bar_fill(740, 40, "#b8ff6a", "#3ab04a", "hfp"), (0, 0.5),
        "player health fill; scale in x; sits 20 px in and 17 px down inside the frame")
    add("ui/health_fill_boss.svg", bar_fill(740, 40, "#ffb06a", "#d8281c", "hfb"), (0, 0.5),
        "boss health fill; scale in x; sits 20 px in and 17 px down inside the frame")
    # Tall enough to read on a phone (667x375): the fill is about 10 px high there.
    add("ui/rage_frame.svg", bar_frame(540, 64, "#ff7a1a"), (0, 1), "rage meter frame, under a health bar")
    add("ui/rage_fill_player.svg", bar_fill(510, 34, "#fff07a", "#ff8a1a", "rfp"), (0, 0.5),
        "player rage fill; sits 15 px in and 15 px down inside the frame")
    add("ui/rage_fill_boss.svg", bar_fill(510, 34, "#ff8ad0", "#a01ac8", "rfb"), (0, 0.5),
        "boss rage fill; sits 15 px in and 15 px down inside the frame")
    add("ui/score_panel.svg", score_panel(), (0.5, 1), "score panel at the top centre; the game prints the score", [960, 20])
    add("ui/chain_badge.svg", chain_badge(), (0.5, 0.5), "hit-chain badge; the game prints the chain count in the middle")
    add("ui/rage_button.svg", rage_button(), (0.5, 0.5), "rage button in its ready state (meter full)")
    add("ui/rage_flag.svg", rage_flag(), (0.1, 0), "flag shown by a bar while that side is raging")
    add("ui/pause_button.svg", pause_button(), (1, 1), "pause button, top-right corner", [1890, 30])
    add("ui/pause_panel.svg", panel(820, 620), (0.5, 0.5), "pause panel; buttons go in its lower half", [960, 540],
        panel_title(820, "PAUSED"))
    for stem, label, icon, color, purpose in (
            ("resume", "RESUME", "play", "#3aa04a", "pause panel: resume"),
            ("menu", "MENU", "home", "#2b7fc1", "pause and end panels: back to the menu"),
            ("replay", "REPLAY", "replay", "#e8502a", "end panel: play again"),
            ("more", "MORE GAMES", "more", "#8a3ac8", "end panel: the studio's other games"),
            ("rate", "RATE US", "star", "#d89a1a", "game-over screen: rate the game in the store")):
        add("ui/button_%s.svg" % stem, button(480, 130, icon, color), (0.5, 0.5), purpose, None,
            button_label(480, 130, label))
    add("ui/end_panel.svg", end_panel(), (0.5, 0.5), "end of fight panel; score goes in the dark box", [960, 540],
        words("SCORE", (80, 52, 740, 124), 110, GOLD))
    for k in ("hl", "ll", "lr", "hr", "bl"):
        what = {"hl": "high left", "ll": "low left", "lr": "low right", "hr": "high right", "bl": "block"}[k]
        add("ui/token_%s.svg" % k, token(k), (0.5, 0.5), "fatality row token: %s" % what)
    add("ui/token_lit.svg", token_lit(), (0.5, 0.5), "glow ring over the fatality token to press next")
    add("ui/token_pressed.svg", token_pressed(), (0.5, 0.5), "tick over a fatality token already pressed")
    add("ui/blood_overlay.svg", blood_overlay(), (0, 0), "blood at the screen edges when the player is hurt", [0, 1080])
    add("ui/damage_flash.svg", damage_flash(), (0, 0), "red vignette flashed when the player takes a hit", [0, 1080])
    for k in ("hl", "ll", "lr", "hr"):
        what = {"hl": "high left", "ll": "low left", "lr": "low right", "hr": "high right"}[k]
        add("touch/punch_%s.svg" % k, touch_punch(k), (0.5, 0.5), "touch button: %s punch" % what)
    add("touch/block.svg", touch_block(), (0.5, 0.5), "touch button: block (hold)")
    add("touch/rage.svg", touch_rage(), (0.5, 0.5), "touch button: rage")
    add("touch/pause.svg", touch_pause(), (0.5, 0.5), "touch button: pause")
    add("menus/logo.svg", logo(), (0.5, 0.5), "game logo BOSSBRAWL")
    add("menus/studio_logo.svg", studio_logo(), (0.5, 0.5), "studio logo BRAMBLEFORGE: bramble and anvil mark")
    add("menus/button.svg", button(480, 130), (0.5, 0.5), "generic menu button; the game prints the label")
    add("menus/spinner.svg", spinner(), (0.5, 0.5), "loading spinner; rotate it")
    add("menus/loading_frame.svg", bar_frame(900, 60, "#ffe14a"), (0.5, 0.5), "loading bar frame", [960, 800])
    add("menus/loading_fill.svg", bar_fill(860, 30, "#fff07a", "#ffb020", "lf"), (0, 0.5), "loading bar fill; scale in x")
    add("menus/gameover_bg.svg", gameover_bg(), (0, 0), "game over screen background", [0, 1080])
    return a
