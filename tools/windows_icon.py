"""The Windows icon (bossbrawl.ico) from the desktop icon's PNG sizes.

    python3 tools/windows_icon.py OUT.ico

An .ico file holds each size as a PNG image (Windows Vista on); the 256 px
one says 0 for its width and height, as the format wants."""

import os
import struct
import sys

ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
SIZES = (16, 32, 48, 64, 128, 256)


def ico(pngs):
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries, data = b"", b""
    for size, png in pngs:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: windows_icon.py OUT.ico")
    pngs = []
    for size in SIZES:
        with open(os.path.join(ICONS, "bossbrawl-%d.png" % size), "rb") as f:
            pngs.append((size, f.read()))
    with open(sys.argv[1], "wb") as f:
        f.write(ico(pngs))


if __name__ == "__main__":
    main()
