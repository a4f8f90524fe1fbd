#!/usr/bin/env python3
"""Writes each art file's pivot next to it ("x.svg.json"), from art/manifest.json.

The engine reads a sprite's pivot from that sidecar; the manifest stays the one
place where pivots are decided. Run after make_art.py.
"""
import json
import pathlib
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from content_out import OUT  # noqa: E402

ART = OUT / "art"


def main():
    manifest = json.loads((ART / "manifest.json").read_text())
    for entry in manifest["files"]:
        sidecar = ART / (entry["file"] + ".json")
        text = json.dumps({"pivot": entry["pivot"]}) + "\n"
        if not sidecar.exists() or sidecar.read_text() != text:
            sidecar.write_text(text)


if __name__ == "__main__":
    main()
