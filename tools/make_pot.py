#!/usr/bin/env python3
"""Writes po/bossbrawl.pot, the template every translation starts from: each
text a player reads, taken from the content (UI and world texts, speech
bubbles, captions, house ads, key hints) and from the code (texts marked
N_("...") or NP_("singular", "plural"), and the controls', keys' and pad
buttons' names (NK_("...")) in capitals, as the game shows them). The catalogue test regenerates it and compares,
so a new text that is missing from the template fails.

    python3 tools/make_pot.py             # rewrite po/bossbrawl.pot
    python3 tools/make_pot.py --out FILE  # write elsewhere (the test does)

A translator then updates a language with msgmerge:
    msgmerge --update po/de.po po/bossbrawl.pot
"""
import argparse
import json
import pathlib
import re

REPO = pathlib.Path(__file__).resolve().parent.parent
CONTENT = REPO / "content"

# Components and the fields of theirs that a player reads.
READ = {"UIText": ["text"], "TextRenderer": ["text"], "SpeechLines": ["lines"],
        "KeyHint": ["format", "touchFormat"]}
AD_FIELDS = ["title", "line"]


def shown(text):
    """Only texts with a letter in them get translated (not "1", "<", "%")."""
    return isinstance(text, str) and re.search(r"[^\W\d_]", text) is not None


def content_texts():
    found = {}

    def add(text, where):
        if shown(text):
            found.setdefault(text, set()).add(where)

    def walk(node, where):
        if isinstance(node, dict):
            for kind, fields in (node.get("components") or {}).items():
                if not isinstance(fields, dict):
                    continue
                for field in READ.get(kind, []):
                    value = fields.get(field)
                    for text in value if isinstance(value, list) else [value]:
                        add(text, where)
                if kind == "HouseAdSettings":
                    for ad in fields.get("ads", []):
                        for field in AD_FIELDS:
                            add(ad.get(field), where)
            for value in node.values():
                walk(value, where)
        elif isinstance(node, list):
            for value in node:
                walk(value, where)

    for path in sorted(CONTENT.rglob("*.json")):
        rel = path.relative_to(CONTENT).as_posix()
        doc = json.loads(path.read_text(encoding="utf-8"))
        if rel.startswith("sounds/") and isinstance(doc, dict):
            add(doc.get("caption"), rel)
            add(doc.get("speaker"), rel)
            continue
        walk(doc, rel)
    return found


MARK = re.compile(r'\bN_\(\s*"((?:[^"\\]|\\.)*)"\s*\)')
KEY = re.compile(r'\bNK_\(\s*"((?:[^"\\]|\\.)*)"\s*\)')
PLURAL = re.compile(r'\bNP_\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\)')
ACTION = re.compile(r'InputAction\s+\w+\s*\{\s*"[^"]*"\s*,\s*"([^"]*)"')


def code_texts():
    singles, plurals = {}, {}
    for path in sorted((REPO / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        rel = "src/" + path.relative_to(REPO / "src").as_posix()
        source = path.read_text(encoding="utf-8")
        for m in MARK.finditer(source):
            singles.setdefault(m.group(1).encode().decode("unicode_escape"), set()).add(rel)
        # Names marked NK_ are shown in capitals.
        for m in KEY.finditer(source):
            singles.setdefault(m.group(1).upper(), set()).add(rel)
        for m in PLURAL.finditer(source):
            plurals.setdefault((m.group(1), m.group(2)), set()).add(rel)
        # The controls page shows each control's name in capitals.
        for m in ACTION.finditer(source):
            singles.setdefault(m.group(1).upper(), set()).add(rel)
    return singles, plurals


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def entry(where, msgid, plural=None, context=None, flags=()):
    lines = ["#: " + " ".join(sorted(where))]
    if flags:
        lines.append("#, " + ", ".join(flags))
    if context:
        lines.append("msgctxt " + quote(context))
    lines.append("msgid " + quote(msgid))
    if plural is None:
        lines.append('msgstr ""')
    else:
        lines += ["msgid_plural " + quote(plural), 'msgstr[0] ""', 'msgstr[1] ""']
    return "\n".join(lines) + "\n"


HEADER = """# The texts of Bossbrawl a player reads. Written by tools/make_pot.py: do not edit.
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: bossbrawl\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, default=REPO / "po" / "bossbrawl.pot")
    args = parser.parse_args()
    texts = content_texts()
    singles, plurals = code_texts()
    for text, where in singles.items():
        texts.setdefault(text, set()).update(where)
    out = [HEADER]
    # The language's own name, as the Language row shows it.
    out.append(entry(["src/settings/SettingsSchema.cpp"], "English", context="language"))
    for text in sorted(texts):
        printf = re.search(r"%(\d+\$)?[sd]", text)
        flags = ["c-format"] if printf else (["no-c-format"] if "%" in text else [])
        out.append(entry(texts[text], text, flags=flags))
    for (one, many), where in sorted(plurals.items()):
        out.append(entry(where, one, many, flags=["c-format"]))
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()
