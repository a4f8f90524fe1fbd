"""The content folder a generator writes: the repository's content/, or the
folder given with --out DIR (make_content.py and the content test use a
temporary one). Only generated files go there; sounds and other inputs are
still read from the repository's content/."""
import argparse
import pathlib
import sys

SOURCE = pathlib.Path(__file__).resolve().parent.parent / "content"


def parse(argv):
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--out", type=pathlib.Path, default=SOURCE)
    known, _ = parser.parse_known_args(argv)
    return known.out.resolve()


# Read once, when a generator first imports this.
OUT = parse(sys.argv[1:])
