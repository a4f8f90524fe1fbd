"""Small helpers for writing flat cartoon SVGs that nanosvg draws correctly:
only paths, basic shapes, groups with transforms and linear/radial gradients."""

import math

OUT = "#1a1020"  # outline colour shared by every drawing


def f(v):
    """Compact number formatting keeps the files small."""
    if isinstance(v, float):
        s = "%.1f" % v
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def attrs(fill=None, stroke=OUT, sw=6, op=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke and sw:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw)))
    if op is not None:
        a.append('fill-opacity="%s"' % f(op))
        if stroke and sw:
            a.append('stroke-opacity="%s"' % f(op))
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=OUT, sw=6, op=None, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, op, extra))


def circle(cx, cy, r, fill=None, stroke=OUT, sw=6, op=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, sw, op, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=OUT, sw=6, op=None, rot=0, extra=""):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (
        f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, sw, op, extra), t)


def rect(x, y, w, h, fill=None, stroke=OUT, sw=6, rx=0, op=None, extra=""):
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
        f(x), f(y), f(w), f(h), r, attrs(fill, stroke, sw, op, extra))


def poly(pts, fill=None, stroke=OUT, sw=6, op=None, closed=True, extra=""):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, op, extra)


def line(pts, color=OUT, sw=6, op=None):
    return poly(pts, None, color, sw, op, closed=False)


def group(body, tf=None, extra=""):
    t = ' transform="%s"' % tf if tf else ""
    e = " " + extra if extra else ""
    return "<g%s%s>%s</g>" % (t, e, "".join(body) if isinstance(body, list) else body)


def lin(gid, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "") for o, c, a in _stops(stops))
    return '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        gid, f(x1), f(y1), f(x2), f(y2), s)


def rad(gid, cx, cy, r, stops, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "") for o, c, a in _stops(stops))
    foc = ' fx="%s" fy="%s"' % (f(fx), f(fy)) if fx is not None else ""
    return '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
        gid, f(cx), f(cy), f(r), foc, s)


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], None
        else:
            yield st


def svg(w, h, body, defs=None):
    d = "<defs>%s</defs>" % "".join(defs) if defs else ""
    b = "".join(body) if isinstance(body, list) else body
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (w, h, w, h, d, b))


def star_pts(cx, cy, r1, r2, n, rot=0.0, jitter=None):
    pts = []
    for i in range(n * 2):
        a = math.pi * i / n + rot
        r = r1 if i % 2 == 0 else r2
        if jitter:
            r *= jitter[i % len(jitter)]
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def blob_pts(cx, cy, r, n, rnd, amt=0.25):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rnd.uniform(-amt, amt))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def smooth_closed(pts):
    """Closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


# Block letters drawn as thick round strokes on a 4x6 grid, so no font is needed.
GLYPHS = {
    "A": (4, [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]]),
    "B": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 1.9), (3, 2.9), (0, 2.9)], [(3, 2.9), (4, 3.9), (4, 5), (3, 6), (0, 6)]]),
    "C": (4, [[(4, 0.4), (3.6, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3.6, 6), (4, 5.6)]]),
    "D": (4, [[(0, 0), (0, 6), (2.4, 6), (4, 4.4), (4, 1.6), (2.4, 0), (0, 0)]]),
    "E": (3.6, [[(3.6, 0), (0, 0), (0, 6), (3.6, 6)], [(0, 3), (2.8, 3)]]),
    "F": (3.6, [[(3.6, 0), (0, 0), (0, 6)], [(0, 3), (2.8, 3)]]),
    "G": (4, [[(4, 0.8), (3.2, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.2), (2.2, 3.2)]]),
    "H": (4, [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]]),
    "I": (0, [[(0, 0), (0, 6)]]),
    "K": (4, [[(0, 0), (0, 6)], [(4, 0), (0, 3.6)], [(1.4, 2.4), (4, 6)]]),
    "L": (3.6, [[(0, 0), (0, 6), (3.6, 6)]]),
    "M": (5, [[(0, 6), (0, 0), (2.5, 3.2), (5, 0), (5, 6)]]),
    "N": (4, [[(0, 6), (0, 0), (4, 6), (4, 0)]]),
    "O": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]]),
    "P": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.2), (3, 3.2), (0, 3.2)]]),
    "R": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.2), (3, 3.2), (0, 3.2)], [(2, 3.2), (4, 6)]]),
    "S": (4, [[(4, 0.6), (3.4, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (0.6, 6), (0, 5.4)]]),
    "T": (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    "U": (4, [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]]),
    "V": (4, [[(0, 0), (2, 6), (4, 0)]]),
    "W": (5, [[(0, 0), (1.2, 6), (2.5, 2.6), (3.8, 6), (5, 0)]]),
    "X": (4, [[(0, 0), (4, 6)], [(4, 0), (0, 6)]]),
    "Y": (4, [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]]),
    "Z": (4, [[(0, 0), (4, 0), (0, 6), (4, 6)]]),
    "!": (0, [[(0, 0), (0, 3.8)], [(0, 6), (0, 6.01)]]),
    " ": (2.2, []),
}


def words(text, box, font, color):
    """Words the game draws over a piece in its own font, in the player's language (the
    content puts a text there): box [x, y, w, h] in the piece's pixels from its top-left,
    font in design pixels, color "#rrggbb"."""
    return {"text": text, "box": [round(v, 1) for v in box], "font": round(font), "color": color}


def text_width(s, unit, gap=1.9):
    w = 0.0
    for i, ch in enumerate(s):
        w += GLYPHS[ch][0] * unit
        if i < len(s) - 1:
            w += gap * unit
    return w


def lettering(s, x, y, unit, fill, outline=OUT, shadow=OUT, weight=1.25, gap=1.9, ow=None, sh=None):
    """Strokes for text `s` with its top-left at (x, y). Returns (elements, width)."""
    strokes = []
    cx = x
    for ch in s:
        adv, segs = GLYPHS[ch]
        for seg in segs:
            strokes.append([(cx + px * unit, y + py * unit) for px, py in seg])
        cx += (adv + gap) * unit
    d = " ".join("M" + " L".join("%s %s" % (f(a), f(b)) for a, b in seg) for seg in strokes)
    sw = unit * weight
    ow = ow if ow is not None else unit * 0.5
    sh = sh if sh is not None else unit * 0.45
    el = []
    cap = 'stroke-linejoin="round" stroke-linecap="round" fill="none"'
    if shadow:
        el.append('<path d="%s" stroke="%s" stroke-width="%s" transform="translate(%s %s)" %s/>' % (
            d, shadow, f(sw + 2 * ow), f(sh * 0.6), f(sh), cap))
    el.append('<path d="%s" stroke="%s" stroke-width="%s" %s/>' % (d, outline, f(sw + 2 * ow), cap))
    el.append('<path d="%s" stroke="%s" stroke-width="%s" %s/>' % (d, fill, f(sw), cap))
    return el, cx - x - gap * unit
