#!/usr/bin/python3
"""Generates the race world under assets/: runner models and wings, the animator
controllers of runners and hurdles, the hurdle groups and gold patterns, the level
layouts, the race scene (with the canvas fragment of the UI tool appended), the
camera shots of the tuning profile that follow from the world's layout, and the
content manifest that counts them.

    python3 tools/worldgen/worldgen.py            # rewrite the assets
    python3 tools/worldgen/worldgen.py --check    # exit 1 if the committed ones differ

Before writing, every hurdle group is checked against a model of the jump (grading.py)
at each row it is placed at; an unfair group stops the run with the failing take-offs.
Standard library only; the output is deterministic (same inputs, same bytes).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import anim  # noqa: E402
import camera  # noqa: E402
import contentfiles  # noqa: E402
import grading  # noqa: E402
import hurdles  # noqa: E402
import levels  # noqa: E402
import manifest  # noqa: E402
import runners  # noqa: E402
import scene  # noqa: E402
import stadium  # noqa: E402
import tuning  # noqa: E402
from jsonout import dumps  # noqa: E402
from world import BODY_BACK, BODY_FRONT  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "assets"))


def outputs(assets):
    """(file below assets/, text) of every file this tool owns."""
    shipped = tuning.load(assets)
    profile = tuning.with_camera(shipped, camera.shots(shipped))
    files = [(tuning.FILE, tuning.render(profile)),
             (anim.RUNNER + ".json", dumps(anim.runner_controller())),
             (anim.HURDLE + ".json", dumps(anim.hurdle_controller())),
             (stadium.CROWD_ANIMATION + ".json", dumps(stadium.crowd_controller())),
             ("Scenes/Race.json", dumps(scene.build(assets, profile)))]
    for path, node in runners.prefabs() + hurdles.prefabs() + levels.prefabs():
        files.append((path + ".json", dumps(node.to_json())))
    return profile, files


def manifest_output(assets):
    """The content manifest: the counts, and the files as they now lie on disk (so
    written last, after every other file)."""
    return manifest.FILE, contentfiles.manifest_text(assets, manifest.build())


def placed_rows():
    """Every (style, row) a layout places a hurdle group at."""
    return sorted({(style, row) for n in levels.LEVELS for _, style, row in levels.rows(n)})


def grading_failures(profile):
    controller = anim.runner_controller()
    lengths = {c["name"]: c["length"] for c in controller["clips"]}
    exits = {t["from"]: t["exitTime"] for t in controller["transitions"]}
    ordinary = {(lengths[j], exits[j]) for j in anim.ORDINARY_JUMPS}
    assert len(ordinary) == 1, "the ordinary jumps are modelled with one clip length"
    rules = grading.Rules(profile, tuning.FIXED_STEP, (BODY_BACK, BODY_FRONT), ordinary.pop(),
                          (lengths["Jump_Perfect"], exits["Jump_Perfect"]))
    failures = []
    for style, row in placed_rows():
        if style == 0 and row not in hurdles.SHIFTED_ROWS:
            failures.append(f"Kualan000 placed at row {row}, which its geometry does not hold")
            continue
        regions = hurdles.regions(style, row)
        lines = grading.unfair_take_offs(rules, regions, hurdles.HURDLE_Z)
        lines += grading.skill_inversions(rules, regions, hurdles.HURDLE_Z,
                                          hurdles.check_in_z(style))
        failures += [f"Kualan{style:03d} at row {row}: {line}" for line in lines]
    return failures


def write(root, files):
    for path, text in files:
        file = os.path.join(root, path)
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as out:
            out.write(text)


def differing(root, files):
    out = []
    for path, text in files:
        file = os.path.join(root, path)
        if not os.path.exists(file):
            out.append(path + " (missing)")
            continue
        with open(file, encoding="utf-8") as f:
            if f.read() != text:
                out.append(path)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed assets instead of writing them")
    parser.add_argument("--assets", default=ASSETS, help="the asset root (default: assets/)")
    args = parser.parse_args()

    profile, files = outputs(args.assets)
    failures = grading_failures(profile)
    if failures:
        unique = list(dict.fromkeys(failures))
        print("unfair jump zones:\n  " + "\n  ".join(unique[:20]), file=sys.stderr)
        return 1
    if args.check:
        stale = differing(args.assets, files + [manifest_output(args.assets)])
        if stale:
            print("out of date (run tools/worldgen/worldgen.py):\n  " + "\n  ".join(stale),
                  file=sys.stderr)
            return 1
        return 0
    write(args.assets, files)
    write(args.assets, [manifest_output(args.assets)])
    print(f"wrote {len(files) + 1} files under {args.assets}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
