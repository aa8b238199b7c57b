#!/usr/bin/python3
"""Writes the home-screen icons of the web page: web/icons/icon-{192,512}.png.

A hurdle on a running track under the sky, with the arc of a jump over it; drawn at
four times the size and scaled down for smooth edges. Deterministic output, so
`--check` (exit 1 if the committed icons differ) works as for the other tools.
"""
import io
import pathlib
import sys

from PIL import Image, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "web" / "icons"
SIZES = (192, 512)
SUPERSAMPLE = 4

SKY_TOP = (58, 142, 230)
SKY_BOTTOM = (160, 214, 250)
TRACK = (205, 78, 52)
LANE = (245, 235, 225)
HURDLE = (250, 250, 250)
HURDLE_BAR = (230, 40, 40)
ARC = (255, 214, 48)


def draw(size):
    s = size * SUPERSAMPLE
    image = Image.new("RGB", (s, s))
    paint = ImageDraw.Draw(image)
    horizon = int(s * 0.58)
    for y in range(horizon):
        t = y / horizon
        paint.line([(0, y), (s, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM)))
    paint.rectangle([0, horizon, s, s], fill=TRACK)
    for lane in (0.70, 0.84):
        y = int(s * lane)
        paint.rectangle([0, y, s, y + s // 90], fill=LANE)
    # The hurdle: two legs and a striped top bar.
    left, right, top, bottom = int(s * 0.36), int(s * 0.64), int(s * 0.52), int(s * 0.78)
    leg = s // 40
    paint.rectangle([left, top, left + leg, bottom], fill=HURDLE)
    paint.rectangle([right - leg, top, right, bottom], fill=HURDLE)
    bar = s // 22
    paint.rectangle([left - leg, top, right + leg, top + bar], fill=HURDLE)
    stripe = (right - left + 2 * leg) // 5
    for i in range(0, 5, 2):
        x = left - leg + i * stripe
        paint.rectangle([x, top, x + stripe, top + bar], fill=HURDLE_BAR)
    # The jump: a thick arc from the take-off to the landing, over the bar.
    width = s // 18
    paint.arc([int(s * 0.12), int(s * 0.30), int(s * 0.88), int(s * 1.10)], 200, 340, fill=ARC, width=width)
    peak_x, peak_y = s // 2, int(s * 0.30) + width // 2
    paint.ellipse([peak_x - width, peak_y - width, peak_x + width, peak_y + width], fill=ARC)
    return image.resize((size, size), Image.LANCZOS)


def png_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=True)
    return buffer.getvalue()


def main(argv):
    check = "--check" in argv
    stale = []
    OUT.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        path = OUT / f"icon-{size}.png"
        data = png_bytes(draw(size))
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_bytes(data)
    for name in stale:
        print(f"differs: {name}")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
