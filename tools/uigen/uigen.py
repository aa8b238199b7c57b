#!/usr/bin/python3
"""Generates the race screen's UI assets: sprites, the canvas scene fragment, the tile
and flying-coin templates and the jump tip's animator controller.

    /usr/bin/python3 tools/uigen/uigen.py            # rewrite the assets
    /usr/bin/python3 tools/uigen/uigen.py --check    # exit 1 if the committed ones differ

The output is deterministic: running it twice gives the same bytes.
"""
import argparse
import filecmp
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import canvas  # noqa: E402
import contentfiles  # noqa: E402
import sprites  # noqa: E402
import templates  # noqa: E402
from paint import save  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "assets"))
CANVAS_FRAGMENT = "Scenes/RaceCanvas"
TIP_CONTROLLER = "Anim/JumpTip"


def dumps(value, indent=0, width=96):
    """JSON with short lists and objects kept on one line, for readable diffs."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dumps(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write_json(root, path, value):
    file = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as out:
        out.write(dumps(value) + "\n")


def outputs():
    """(resource path, JSON value) of every JSON file this tool owns."""
    files = [(CANVAS_FRAGMENT, {"objects": [n.to_json() for n in canvas.build()]}),
             (TIP_CONTROLLER, templates.jump_tip_controller())]
    files += [(path, node.to_json()) for path, node in templates.prefabs()]
    return files


def generate(root):
    for path, paint in sprites.catalogue():
        file = os.path.join(root, path + ".png")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        save(paint(), file)
    for path, value in outputs():
        write_json(root, path, value)


def owned_files(root):
    """Relative paths of the files under root that this tool writes."""
    found = set()
    for folder in sprites.OWNED_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            found.update(os.path.relpath(os.path.join(base, n), root)
                         for n in names if n.endswith(".png"))
    for path, _ in outputs():
        if os.path.exists(os.path.join(root, path + ".json")):
            found.add(path + ".json")
    return found


def check(assets):
    with tempfile.TemporaryDirectory() as fresh:
        generate(fresh)
        expected, actual = owned_files(fresh), owned_files(assets)
        stale = sorted(actual - expected)
        missing = sorted(expected - actual)
        changed = sorted(p for p in expected & actual
                         if not filecmp.cmp(os.path.join(fresh, p), os.path.join(assets, p),
                                            shallow=False))
    for kind, paths in (("stale", stale), ("missing", missing), ("changed", changed)):
        for p in paths:
            print("%s: assets/%s" % (kind, p))
    return not (stale or missing or changed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed assets instead of writing them")
    parser.add_argument("--assets", default=ASSETS, help="asset root (default: the repository's)")
    args = parser.parse_args()
    if args.check:
        sys.exit(0 if check(args.assets) else 1)
    # Pictures the list no longer names must not linger.
    for stale in owned_files(args.assets):
        if stale.endswith(".png"):
            os.remove(os.path.join(args.assets, stale))
    generate(args.assets)
    contentfiles.update(args.assets)


if __name__ == "__main__":
    main()
