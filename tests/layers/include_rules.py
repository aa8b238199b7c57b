#!/usr/bin/env python3
"""Holds every #include of the tree against the layer tables of docs/DESIGN.md.

Usage: include_rules.py ROOT         check the tree at ROOT; one line per break
       include_rules.py --self-test  plant each kind of break in a copy of a small
                                     tree and check that every one is caught

The tables are read from the design page itself, so the page and the check cannot
drift apart. A break is reported as FILE:LINE: the include, then the rule it breaks.
"""
import os
import re
import shutil
import sys
import tempfile

SCANNED = ["engine", "sdk", "race", "flow", "progress", "ui", "shop", "ads", "app", "web",
           "tests", "bench", "fuzz", "tools"]
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
HEADER_ENDINGS = (".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TICKED = re.compile(r"`([^`]+)`")
DESIGN = os.path.join("docs", "DESIGN.md")


class Rules:
    def __init__(self, forbidden, ranks):
        self.forbidden = forbidden  # [(name, file_folders, all_but, banned)]
        self.ranks = ranks          # {"engine": {folder: rank}, "game": {...}}


def table_rows(text, first_header):
    """The body rows of the markdown table whose header row starts with first_header."""
    rows, inside = [], False
    for line in text.splitlines():
        if line.startswith("| " + first_header + " |"):
            inside = True
            continue
        if inside:
            if not line.startswith("|"):
                break
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if not set(cells[0]) <= set("-: "):
                rows.append(cells)
    return rows


def read_rules(design_text):
    forbidden = []
    for name, files, banned in table_rows(design_text, "Rule"):
        forbidden.append((name, TICKED.findall(files), files.startswith("all but"),
                          TICKED.findall(banned)))
    ranks = {"engine": {}, "game": {}}
    for rank, engine_folders, game_folders in table_rows(design_text, "Rank"):
        for folder in TICKED.findall(engine_folders):
            ranks["engine"][folder] = int(rank)
        for folder in TICKED.findall(game_folders):
            ranks["game"][folder] = int(rank)
    if not forbidden or not ranks["engine"] or not ranks["game"]:
        raise SystemExit(DESIGN + ": the include tables are missing or empty")
    return Rules(forbidden, ranks)


def under(path, folder):
    return path == folder or path.startswith(folder if folder.endswith("/") else folder + "/")


def most_specific(path, folders):
    found = [folder for folder in folders if under(path, folder)]
    return max(found, key=len) if found else None


def read_includes(root):
    """{file: [(line number, '<' or '"', included name)]} for every source of the tree."""
    includes = {}
    for top in SCANNED:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    includes[rel] = [(number, match.group(1), match.group(2))
                                     for number, line in enumerate(source, 1)
                                     for match in [INCLUDE.match(line)] if match]
    return includes


def resolve(root, including, name, files):
    """The tree file a quoted include names: from the root, else beside the includer."""
    if name in files:
        return name
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
    return beside if beside in files else None


def platform_reach(includes, root, banned):
    """{file: the banned system header it reaches, directly or through tree headers}."""
    reach, visiting = {}, set()

    def visit(path):
        if path in reach:
            return reach[path]
        if path in visiting:
            return None
        visiting.add(path)
        found = None
        for _, kind, name in includes.get(path, []):
            if kind == "<" and any(("<" + name).startswith(b) for b in banned):
                found = "<" + name + ">"
            elif kind == '"':
                target = resolve(root, path, name, includes)
                found = visit(target) if target else None
            if found:
                break
        visiting.discard(path)
        reach[path] = found
        return found

    for path in includes:
        visit(path)
    return reach


def check(root):
    with open(os.path.join(root, DESIGN), encoding="utf-8") as page:
        rules = read_rules(page.read())
    includes = read_includes(root)
    breaks = []
    for name, files, all_but, banned in rules.forbidden:
        system = [b for b in banned if b.startswith("<")]
        folders = [b for b in banned if not b.startswith("<")]
        reach = platform_reach(includes, root, system) if system else {}
        for path, lines in sorted(includes.items()):
            inside = any(under(path, folder) for folder in files)
            if inside == all_but:
                continue
            for number, kind, included in lines:
                where = "%s:%d: #include %s" % (path, number,
                                                 kind + included + (">" if kind == "<" else '"'))
                if kind == '"' and any(under(included, folder) for folder in folders):
                    breaks.append("%s: %s" % (where, name))
                if not system:
                    continue
                if kind == "<":
                    header = "<" + included + ">"
                    if any(header.startswith(b) for b in system):
                        breaks.append("%s: %s" % (where, name))
                else:
                    target = resolve(root, path, included, includes)
                    if target and reach.get(target):
                        breaks.append("%s: %s (it brings in %s)" % (where, name, reach[target]))
    breaks += rank_breaks(includes, rules.ranks)
    return breaks


def rank_breaks(includes, ranks):
    """Includes against the rank table: engine files all, game files headers only."""
    breaks = []
    for column, headers_only in (("engine", False), ("game", True)):
        folders = ranks[column]
        what = "a header of" if headers_only else "a file of"
        for path, lines in sorted(includes.items()):
            own = most_specific(path, folders)
            if not own or (headers_only and not path.endswith(HEADER_ENDINGS)):
                continue
            for number, kind, included in lines:
                other = most_specific(included, folders) if kind == '"' else None
                if other and other != own and folders[other] >= folders[own]:
                    breaks.append('%s:%d: #include "%s": %s %s (rank %d) includes only lower '
                                  "ranks, not %s (rank %d)" % (
                                      path, number, included, what, own, folders[own], other,
                                      folders[other]))
    return breaks


# Each plant: a file, what it includes, and a word of the rule its break must name.
PLANTS = [
    ("engine/core/Planted.h", '"race/Runner.h"', "The engine knows nothing above it"),
    ("engine/core/Planted.cpp", '"engine/render/Camera.h"', "The engine core stands on nothing"),
    ("engine/core/Planted.h", '"engine/input/Input.h"', "rank 0"),
    ("engine/ui/Planted.h", '"engine/render/Camera.h"', "engine/ui/ (rank 3)"),
    ("engine/render/Planted.cpp", '"engine/render/gl/Gl.h"', "engine/render/ (rank 4)"),
    ("sdk/Planted.cpp", '"ads/Mediation.h"', "The SDK knows no game"),
    ("race/Planted.cpp", '"app/driver/Driver.h"', "The game knows no front end"),
    ("ui/Planted.cpp", '"engine/render/gl/Gl.h"', "The game and the SDK run headless"),
    ("app/Planted.cpp", '"web/WebProbe.h"', "The app knows no web page"),
    ("app/window/Planted.h", "<SDL.h>", "SDL stays in the platform layer"),
    ("engine/render/gl/Planted.cpp", "<SDL2/SDL_video.h>", "SDL stays in the platform layer"),
    ("tests/race/Planted.cpp", '"engine/render/gl/Gl.h"', "it brings in <GLES3/gl3.h>"),
    ("web/Planted.cpp", '"engine/render/gl/Gl.h"', "GL stays in the renderer's backend"),
    ("app/Planted.cpp", "<emscripten/html5.h>", "Emscripten stays with the web page"),
    ("race/Planted.h", '"flow/Flow.h"', "a header of race/ (rank 0)"),
    ("flow/Planted.h", '"ui/Hud.h"', "a header of flow/ (rank 1)"),
]

# Includes that break nothing: the checker must stay quiet on them.
CLEAN = [
    ("flow/Fine.h", '"race/Runner.h"'),        # a lower game rank
    ("race/Fine.cpp", '"flow/Flow.h"'),        # game sources wire any parts together
    ("engine/render/gl/Fine.cpp", "<GLES3/gl3.h>"),
    ("engine/platform/Fine.cpp", "<SDL.h>"),
    ("web/Fine.cpp", "<emscripten.h>"),
    ("web/Fine.cpp", '"engine/render/gl/FrameRenderer.h"'),
    ("tests/engine/render/gl/Fine.cpp", '"engine/render/gl/Gl.h"'),
    ("engine/render/frame/Fine.h", '"engine/ui/Widget.h"'),
    ("app/window/Fine.h", '"engine/render/gl/FrameRenderer.h"'),  # names no GL header
]


def plant_tree(root, design):
    """A small tree: the design page and the few headers the plants reach."""
    os.makedirs(os.path.join(root, "docs"))
    shutil.copy(design, os.path.join(root, DESIGN))
    write(root, "engine/render/gl/Gl.h", "#include <GLES3/gl3.h>\n")
    write(root, "engine/render/gl/FrameRenderer.h", "#include <memory>\n")


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as out:
        out.write(text)


def self_test(design):
    failures = []
    with tempfile.TemporaryDirectory() as root:
        plant_tree(root, design)
        if check(root):
            failures.append("the bare tree breaks rules: %s" % check(root))
        for path, included in CLEAN:
            write(root, path, "#include %s\n" % included)
        for found in check(root):
            failures.append("a clean include was reported: " + found)
    for path, included, rule in PLANTS:
        with tempfile.TemporaryDirectory() as root:
            plant_tree(root, design)
            write(root, path, "// planted\n#include %s\n" % included)
            found = check(root)
            if not any(line.startswith(path + ":2: ") and rule in line for line in found):
                failures.append("%s including %s was not reported as %r (got %s)" % (
                    path, included, rule, found or "nothing"))
    for failure in failures:
        print("FAIL " + failure)
    print("%d plants and %d clean includes, %d failures" % (len(PLANTS), len(CLEAN),
                                                            len(failures)))
    return 1 if failures else 0


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    if argv[1:] == ["--self-test"]:
        return self_test(os.path.join(here, "..", "..", DESIGN))
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    breaks = check(argv[1])
    for line in breaks:
        print(line)
    print("%d include rule breaks" % len(breaks))
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
