"""The desktop icon: the player's taped fist punching out of a fiery badge.
Writes packaging/icons/bossbrawl.svg and, with rsvg-convert (librsvg2-bin),
the PNG sizes the desktop entry uses. Deterministic; re-run after editing."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import OUT, circle, lin, path, poly, rad, star_pts, svg  # noqa: E402
from art_fighter import fist_back  # noqa: E402

SIZE = 256
PNG_SIZES = (16, 32, 48, 64, 128, 256, 512)


def icon():
    defs = [
        rad("badge", 128, 110, 150, [(0, "#ffe27a"), (0.45, "#ff8a2a"), (1, "#b3201c")]),
        lin("farm", 0, 0, 0, 256, [(0, "#ffd0a0"), (1, "#c07a4a")]),
    ]
    body = [
        circle(128, 128, 120, "url(#badge)", OUT, 10),
        poly(star_pts(128, 118, 104, 70, 12, 0.13), "#fff3b0", None, 0, op=0.55),
        # the fist, knuckles up and slightly tilted, as it lands
        fist_back(124, 186, 0.6, -8),
        # speed lines off the knuckles
        path("M34 70 L62 86 M26 116 L58 118 M42 160 L66 150 M222 70 L200 84 M232 118 L208 120",
             None, OUT, 9),
    ]
    return svg(SIZE, SIZE, body, defs)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    svg_path = os.path.join(out, "bossbrawl.svg")
    with open(svg_path, "w") as f:
        f.write(icon())
    if not shutil.which("rsvg-convert"):
        print("rsvg-convert not found (apt-get install librsvg2-bin): PNGs not rewritten")
        return
    for s in PNG_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(s), "-h", str(s), svg_path,
                        "-o", os.path.join(out, "bossbrawl-%d.png" % s)], check=True)


if __name__ == "__main__":
    main()
