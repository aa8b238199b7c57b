"""Drawing primitives for the UI sprites.

Everything is drawn at SUPER times the final size and scaled down once, which gives
smooth edges without relying on anti-aliasing in PIL's shape drawing. Nothing here is
random, so the same inputs give byte-identical PNGs.
"""
from PIL import Image, ImageDraw, ImageFont

SUPER = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
REGULAR = FONT_DIR + "DejaVuSans.ttf"

_fonts = {}


def font(size, path=BOLD):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


def rgba(hex_text):
    """'#RRGGBB' or '#RRGGBBAA' as a 4-tuple."""
    h = hex_text.lstrip("#")
    if len(h) == 6:
        h += "ff"
    return tuple(int(h[i:i + 2], 16) for i in range(0, 8, 2))


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1) colour, alpha kept."""
    r, g, b, a = colour
    if factor < 1:
        return (int(r * factor), int(g * factor), int(b * factor), a)
    t = factor - 1
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


class Canvas:
    """A picture being drawn at SUPER scale; coordinates are in final pixels."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SUPER, height * SUPER), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def s(value):
        return int(round(value * SUPER))

    def box(self, x0, y0, x1, y1):
        return [self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1]

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=None, width=0):
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), self.s(radius), fill=fill,
                                    outline=outline, width=self.s(width))

    def gradient_rounded(self, x0, y0, x1, y1, radius, top, bottom):
        """A rounded rectangle filled with a vertical gradient from top to bottom."""
        w, h = self.s(x1 - x0), self.s(y1 - y0)
        grad = Image.new("RGBA", (w, h))
        gd = ImageDraw.Draw(grad)
        for row in range(h):
            t = row / max(1, h - 1)
            gd.line([(0, row), (w, row)],
                    fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4)))
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], self.s(radius), fill=255)
        self.image.paste(grad, (self.s(x0), self.s(y0)), mask)

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self.draw.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                          width=self.s(width))

    def polygon(self, points, fill, outline=None, width=0):
        pts = [(self.s(x), self.s(y)) for x, y in points]
        self.draw.polygon(pts, fill=fill)
        if outline and width:
            self.draw.line(pts + [pts[0]], fill=outline, width=self.s(width), joint="curve")

    def line(self, points, fill, width):
        pts = [(self.s(x), self.s(y)) for x, y in points]
        self.draw.line(pts, fill=fill, width=self.s(width), joint="curve")
        r = self.s(width) / 2
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def text(self, text, cx, cy, max_width, max_height, fill, outline=None, stroke=0,
             path=BOLD):
        """Text centred on (cx, cy), as large as fits the box (strokes included)."""
        size = int(max_height)
        while size > 6:
            f = font(self.s(size), path)
            x0, y0, x1, y1 = self.draw.textbbox((0, 0), text, font=f,
                                                stroke_width=self.s(stroke))
            if x1 - x0 <= self.s(max_width) and y1 - y0 <= self.s(max_height):
                break
            size -= 1
        f = font(self.s(size), path)
        x0, y0, x1, y1 = self.draw.textbbox((0, 0), text, font=f, stroke_width=self.s(stroke))
        origin = (self.s(cx) - (x0 + x1) / 2, self.s(cy) - (y0 + y1) / 2)
        self.draw.text(origin, text, font=f, fill=fill, stroke_width=self.s(stroke),
                       stroke_fill=outline)

    def finish(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def save(image, path):
    # No text chunks and fixed compression: the same picture gives the same bytes.
    image.save(path, format="PNG", optimize=True)
