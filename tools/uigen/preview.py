#!/usr/bin/python3
"""Draws the race screen's canvas to a PNG, so the UI can be checked by eye before the
game has a renderer.

    /usr/bin/python3 tools/uigen/preview.py --out /tmp/ready.png
    /usr/bin/python3 tools/uigen/preview.py --hide ReadyGame --show InGame JumpBtn --out /tmp/race.png

--show/--hide switch objects on or off by name (every object of that name) or by path
from a root ("Canvas/shopBg/closeBtn") before drawing. What is drawn: active objects
under a root that holds a Canvas, in hierarchy order within canvas sortingOrder (a
nested Canvas sets the order of its subtree). Images are stretched to their rect and
tinted (a filled image is cut from the left); texts are wrapped to their rect and
centred vertically. Warnings for text that does not fit its rect and for drawn objects
that leave the screen go to stderr.
"""
import argparse
import json
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
CANVAS_FILE = os.path.join(ASSETS, "Scenes", "RaceCanvas.json")
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCREEN = (1080, 1920)
BACKDROP = (96, 112, 128, 255)  # stands in for the 3D track behind the canvas
ALIGN_LEFT, ALIGN_RIGHT = 3, 5  # text anchors (middle row); anything else is centred


def parse_colour(text):
    """'#RRGGBBAA' or '#RRGGBB' to an RGBA tuple."""
    digits = text.lstrip("#")
    if len(digits) == 6:
        digits += "FF"
    return tuple(int(digits[i:i + 2], 16) for i in range(0, 8, 2))


def scale_of(node):
    value = node.get("scale", 1)
    if isinstance(value, (int, float)):
        return value, value
    return value[0], value[1]


def component(node, kind):
    return next((c for c in node.get("components", []) if c["type"] == kind), None)


def apply_switches(roots, show, hide):
    """Sets "active" on every object named (or at the path) in show/hide; returns the
    names that matched nothing."""
    unmatched = set(show) | set(hide)

    def visit(node, path):
        path = f"{path}/{node['name']}" if path else node["name"]
        for key in (node["name"], path):
            if key in show or key in hide:
                node["active"] = key in show
                unmatched.discard(key)
        for child in node.get("children", []):
            visit(child, path)

    for root in roots:
        visit(root, "")
    return sorted(unmatched)


def draw_list(roots):
    """(sortingOrder, sequence, node, centre, size) for every active drawable, in
    screen pixels; the sequence keeps hierarchy order within one sorting order."""
    items = []

    def visit(node, centre, scale, order, path):
        if not node.get("active", True):
            return
        path = f"{path}/{node['name']}"
        rect = node.get("rect", {})
        ox, oy = rect.get("anchoredPosition", (0, 0))
        w, h = rect.get("sizeDelta", (0, 0))
        sx, sy = scale_of(node)
        pos = (centre[0] + ox * scale[0], centre[1] + oy * scale[1])
        scale = (scale[0] * sx, scale[1] * sy)
        canvas = component(node, "Canvas")
        if canvas:
            order = canvas.get("sortingOrder", 0)
        if component(node, "Image") or component(node, "Text"):
            size = (abs(w * scale[0]), abs(h * scale[1]))
            items.append((order, len(items), node, path, pos, size))
        for child in node.get("children", []):
            visit(child, pos, scale, order, path)

    for root in roots:
        if component(root, "Canvas"):
            visit(root, (0, 0), (1, 1), 0, "")
    items.sort(key=lambda item: item[:2])
    return items


def screen_box(pos, size):
    """Canvas coordinates (origin at the centre, y up) to a pixel box."""
    left = SCREEN[0] / 2 + pos[0] - size[0] / 2
    top = SCREEN[1] / 2 - pos[1] - size[1] / 2
    return round(left), round(top), round(left + size[0]), round(top + size[1])


def draw_image(target, fields, box, path, warn):
    width, height = box[2] - box[0], box[3] - box[1]
    fill = fields.get("fillAmount", 1)
    width = round(width * fill)
    if width <= 0 or height <= 0:
        return
    sprite = fields.get("sprite")
    if sprite:
        file = os.path.join(ASSETS, sprite["asset"] + ".png")
        if not os.path.exists(file):
            warn(f"{path}: missing sprite {sprite['asset']}")
            return
        full = Image.open(file).convert("RGBA").resize((box[2] - box[0], height), Image.BILINEAR)
        picture = full.crop((0, 0, width, height))
    else:
        picture = Image.new("RGBA", (width, height), (255, 255, 255, 255))
    tint = parse_colour(fields.get("color", "#FFFFFFFF"))
    if tint != (255, 255, 255, 255):
        picture = ImageChops.multiply(picture, Image.new("RGBA", picture.size, tint))
    layer = Image.new("RGBA", target.size, (0, 0, 0, 0))
    layer.paste(picture, (box[0], box[1]))
    target.alpha_composite(layer)


def wrap(text, font, width):
    """Greedy word wrap; a word wider than the rect keeps a line of its own."""
    lines = []
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split(" "):
            trial = f"{line} {word}" if line else word
            if line and font.getlength(trial) > width:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
    return lines


def fitted_font(text, fields, width, height):
    """The font at the text's size or, with best fit, at the largest size down to its
    least at which its own lines fit the rect unbroken (as the game draws it)."""
    size = round(fields.get("fontSize", 14))
    least = fields.get("resizeTextMinSize", size) if fields.get("resizeTextForBestFit") else size
    while True:
        font = ImageFont.truetype(FONT_FILE, size)
        ascent, descent = font.getmetrics()
        lines = text.split("\n")
        fits = (max(font.getlength(line) for line in lines) <= width
                and (ascent + descent) * len(lines) <= height)
        if fits or size <= least:
            return font
        size -= 1


def draw_text(target, fields, box, path, warn):
    text = fields.get("text", "")
    if not text:
        return
    width, height = box[2] - box[0], box[3] - box[1]
    font = fitted_font(text, fields, width, height)
    lines = wrap(text, font, width)
    ascent, descent = font.getmetrics()
    line_height = ascent + descent
    widest = max(font.getlength(line) for line in lines)
    if widest > width or line_height * len(lines) > height:
        warn(f"{path}: text {text!r} needs {widest:.0f}x{line_height * len(lines)}, "
             f"rect is {width}x{height}")
    layer = Image.new("RGBA", target.size, (0, 0, 0, 0))
    pen = ImageDraw.Draw(layer)
    colour = parse_colour(fields.get("color", "#000000FF"))
    top = box[1] + (height - line_height * len(lines)) / 2
    for index, line in enumerate(lines):
        align = fields.get("alignment", 4)
        if align == ALIGN_LEFT:
            left = box[0]
        elif align == ALIGN_RIGHT:
            left = box[2] - font.getlength(line)
        else:
            left = box[0] + (width - font.getlength(line)) / 2
        pen.text((left, top + index * line_height), line, font=font, fill=colour)
    target.alpha_composite(layer)


def off_screen(box):
    return box[0] < 0 or box[1] < 0 or box[2] > SCREEN[0] or box[3] > SCREEN[1]


def render(roots, warn):
    target = Image.new("RGBA", SCREEN, BACKDROP)
    for _, _, node, path, pos, size in draw_list(roots):
        box = screen_box(pos, size)
        image, text = component(node, "Image"), component(node, "Text")
        if image:
            draw_image(target, image, box, path, warn)
        if text:
            draw_text(target, text, box, path, warn)
        # full-screen dims are meant to overhang taller screens; anything smaller should fit
        if off_screen(box) and size[0] < SCREEN[0] and (image or (text and text.get("text"))):
            warn(f"{path}: leaves the screen {box}")
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--canvas", default=CANVAS_FILE, help="scene fragment to draw")
    parser.add_argument("--out", default="preview.png", help="PNG to write")
    parser.add_argument("--show", nargs="+", action="extend", default=[], metavar="NAME")
    parser.add_argument("--hide", nargs="+", action="extend", default=[], metavar="NAME")
    args = parser.parse_args()
    both = set(args.show) & set(args.hide)
    if both:
        parser.error(f"both shown and hidden: {', '.join(sorted(both))}")
    with open(args.canvas, encoding="utf-8") as file:
        roots = json.load(file)["objects"]
    unmatched = apply_switches(roots, set(args.show), set(args.hide))
    if unmatched:
        parser.error(f"no object named {', '.join(unmatched)}")

    def warn(message):
        print(f"warning: {message}", file=sys.stderr)

    render(roots, warn).convert("RGB").save(args.out)


if __name__ == "__main__":
    main()
