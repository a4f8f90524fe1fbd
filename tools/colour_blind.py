#!/usr/bin/env python3
"""Shows a screenshot as players with colour-blindness see it.

    python3 tools/colour_blind.py SHOT.png [MORE.png ...] [--out DIR] [--size 667x375]

writes SHOT_protanopia.png, SHOT_deuteranopia.png and SHOT_tritanopia.png
(next to each picture, or into DIR), optionally scaled to a size first. The
simulation is Machado, Oliveira and Fernandes (2009) at full severity,
applied to linear RGB. Needs numpy and Pillow (Debian: python3-numpy,
python3-pil).
"""

import argparse
import os
import sys

try:
    import numpy as np
    from PIL import Image
except ImportError:
    sys.exit("numpy and Pillow are missing: apt-get install python3-numpy python3-pil")

# Rows give the linear R, G and B seen, from the linear R, G and B shown.
KINDS = {
    "protanopia": [[0.152286, 1.052583, -0.204868],
                   [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968],
                     [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779],
                   [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


def to_linear(srgb):
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def to_srgb(linear):
    linear = np.clip(linear, 0.0, 1.0)
    return np.where(linear <= 0.0031308, linear * 12.92, 1.055 * linear ** (1 / 2.4) - 0.055)


def simulate(rgb, kind):
    """rgb: height x width x 3 floats 0..1 (sRGB); returns the same, as seen."""
    seen = to_linear(rgb) @ np.array(KINDS[kind]).T
    return to_srgb(seen)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("pictures", nargs="+")
    ap.add_argument("--out", help="folder for the results (default: beside each picture)")
    ap.add_argument("--size", help="scale each picture to WxH first, e.g. 667x375")
    args = ap.parse_args()
    size = tuple(int(v) for v in args.size.split("x")) if args.size else None
    for path in args.pictures:
        image = Image.open(path).convert("RGB")
        if size:
            image = image.resize(size, Image.LANCZOS)
        rgb = np.asarray(image, dtype=np.float64) / 255.0
        stem = os.path.splitext(os.path.basename(path))[0]
        folder = args.out or os.path.dirname(path) or "."
        os.makedirs(folder, exist_ok=True)
        for kind in KINDS:
            seen = np.round(simulate(rgb, kind) * 255.0).astype(np.uint8)
            out = os.path.join(folder, "%s_%s.png" % (stem, kind))
            Image.fromarray(seen, "RGB").save(out)
            print(out)


if __name__ == "__main__":
    main()
