#!/usr/bin/env python3
"""Runs every deterministic content generator, in order, into content/ (or
into --out DIR). The content test runs this into a temporary folder and
compares the result with content/, so a hand edit to a generated file fails
and names the generator to run instead.

    python3 tools/make_content.py                 # rewrite content/
    python3 tools/make_content.py --out /tmp/c --record /tmp/c.json

--record FILE writes which generator wrote each file. The sounds
(make_sounds.py) are left out: espeak-ng's voices differ between versions.
A new generator adds one line to GENERATORS, after those whose output it reads.
"""
import argparse
import json
import pathlib
import subprocess
import sys

TOOLS = pathlib.Path(__file__).resolve().parent
SOURCE = TOOLS.parent / "content"

GENERATORS = [
    "make_art.py",              # SVGs and art/manifest.json
    "make_sprite_sidecars.py",  # x.svg.json pivots, from the manifest
    "make_fight_content.py",    # fight scenes, templates, controllers, clips, project.json
    "make_menu_content.py",     # intro, logo, main menu, tutorial, warning
    "make_might_content.py",    # might level select and matches
    "make_settings_content.py",  # the settings panel's templates
    "make_shooter_content.py",  # shooter menu and fight
    "make_controls_content.py",  # the panel's controls and touch pages
]


def files(root):
    return {p.relative_to(root).as_posix(): p.stat().st_mtime_ns
            for p in root.rglob("*") if p.is_file()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, default=SOURCE,
                        help="content folder to write (default: the repository's content/)")
    parser.add_argument("--record", type=pathlib.Path,
                        help="write {file: generator} for every file written as JSON here")
    args = parser.parse_args()
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    written = {}
    for generator in GENERATORS:
        before = files(out)
        subprocess.run([sys.executable, str(TOOLS / generator), "--out", str(out)],
                       check=True, stdout=subprocess.DEVNULL)
        for name, stamp in files(out).items():
            if before.get(name) != stamp:
                written[name] = generator
    if args.record:
        args.record.write_text(json.dumps(written, indent=1, sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
