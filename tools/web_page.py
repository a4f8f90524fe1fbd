#!/usr/bin/env python3
"""Assembles the browser build's page: the game's module and script, the
content, the catalogues and the font packed into one download (emscripten's file packager),
the page, the icons, the web app manifest and the service worker (with this
build's file list and version)."""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

from PIL import Image

FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
]
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
ICON_SIZES = [64, 192, 512]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--game", required=True, help="the emscripten build folder (bossbrawl.js/.wasm)")
    ap.add_argument("--page", required=True, help="packaging/web")
    ap.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"))
    ap.add_argument("--icons", default=os.path.join(os.path.dirname(__file__), "..", "packaging", "icons"))
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    os.makedirs(a.out, exist_ok=True)
    for name in ("bossbrawl.js", "bossbrawl.wasm"):
        shutil.copyfile(os.path.join(a.game, name), os.path.join(a.out, name))
    for name in ("index.html", "page.js"):
        shutil.copyfile(os.path.join(a.page, name), os.path.join(a.out, name))

    # The content at /content, the catalogues beside it (the game looks in
    # <content>/../locale), the font where the game looks for it.
    preload = [os.path.abspath(a.content) + "@/content",
               os.path.join(os.path.abspath(a.game), "locale") + "@/locale"]
    for f in FONTS:
        if not os.path.isfile(f):
            sys.exit(f"web_page.py: {f} is missing (install fonts-dejavu-core)")
        preload.append(f + "@" + f)
    cmd = [sys.executable, PACKAGER, os.path.join(a.out, "game.data"), "--preload", *preload,
           "--js-output=" + os.path.join(a.out, "game.data.js")]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)

    # Icons: the desktop's, and the sizes a phone's home screen asks for.
    icon_dir = os.path.join(a.out, "icons")
    os.makedirs(icon_dir, exist_ok=True)
    source = Image.open(os.path.join(a.icons, "bossbrawl-256.png")).convert("RGBA")
    icons = []
    for size in ICON_SIZES:
        name = f"icons/bossbrawl-{size}.png"
        source.resize((size, size), Image.LANCZOS).save(os.path.join(a.out, name), optimize=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    manifest = json.load(open(os.path.join(a.page, "manifest.webmanifest")))
    manifest["icons"] = icons
    with open(os.path.join(a.out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=2)

    files = ["./", "index.html", "page.js", "game.data.js", "game.data", "bossbrawl.js",
             "bossbrawl.wasm", "manifest.webmanifest"] + [i["src"] for i in icons]
    digest = hashlib.sha256()
    for name in files[1:]:
        with open(os.path.join(a.out, name), "rb") as f:
            digest.update(f.read())
    sw = open(os.path.join(a.page, "sw.js")).read()
    sw = sw.replace("'__VERSION__'", json.dumps(digest.hexdigest()[:16]))
    sw = sw.replace("__FILES__", json.dumps(files))
    with open(os.path.join(a.out, "sw.js"), "w") as f:
        f.write(sw)


if __name__ == "__main__":
    main()
