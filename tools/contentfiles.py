#!/usr/bin/python3
"""The size and CRC-32 of every shipped file, kept in the content manifest
(assets/Content.json, its "files": one "PATH SIZE CRC32" string a file, the CRC in
hex), which the game checks at launch in one pass so that a damaged install names its
file. Every asset tool runs this last, after writing; run it
yourself after changing an asset by hand.

    python3 tools/contentfiles.py            # rewrite the list
    python3 tools/contentfiles.py --check    # exit 1 (and a list) if it is out of date

Standard library only; the other keys of the manifest are left as they are.
"""
import argparse
import json
import os
import sys
import zlib

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "worldgen"))

from jsonout import dumps  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                       "assets"))
MANIFEST = "Content.json"


def listing(assets):
    """Every file below assets/ but the manifest, as sorted paths with forward slashes."""
    found = []
    for base, folders, names in os.walk(assets):
        folders.sort()
        for name in names:
            path = os.path.relpath(os.path.join(base, name), assets).replace(os.sep, "/")
            if path != MANIFEST:
                found.append(path)
    return sorted(found)


def entry(assets, path):
    assert " " not in path, "a space would split the entry: " + path
    crc = 0
    with open(os.path.join(assets, path), "rb") as f:
        for chunk in iter(lambda: f.read(1 << 16), b""):
            crc = zlib.crc32(chunk, crc)
    return "%s %d %08x" % (path, os.path.getsize(os.path.join(assets, path)), crc)


def files(assets):
    return [entry(assets, path) for path in listing(assets)]


def manifest_text(assets, counts=None):
    """The manifest with its counts (those given, else the committed ones) and the
    files as they are now on disk."""
    if counts is None:
        with open(os.path.join(assets, MANIFEST), encoding="utf-8") as f:
            counts = {k: v for k, v in json.load(f).items() if k != "files"}
    return dumps(dict(counts, files=files(assets)))


def update(assets):
    text = manifest_text(assets)
    with open(os.path.join(assets, MANIFEST), "w", encoding="utf-8") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed manifest instead of writing it")
    parser.add_argument("--assets", default=ASSETS, help="the asset root (default: assets/)")
    args = parser.parse_args()
    if not args.check:
        update(args.assets)
        return 0
    with open(os.path.join(args.assets, MANIFEST), encoding="utf-8") as f:
        listed = set(json.load(f).get("files", []))
    actual = set(files(args.assets))
    for line in sorted(listed ^ actual):
        print("out of date in assets/%s: %s" % (MANIFEST, line), file=sys.stderr)
    return 1 if listed != actual else 0


if __name__ == "__main__":
    sys.exit(main())
