"""Every picture of the race screen and the shop, by resource path.

catalogue() lists (resource path, painter); a painter returns a PIL image. Button
pictures carry their own words; pictures whose words change at run time (tabs, the
next-day button) are plain and get a Text label in the scene. Sizes follow the
widgets' aspect ratios so that the stretched picture keeps its shapes.
"""
import math

from paint import Canvas, rgba, shade
from palette import SKIN_COLOURS, WING_COLOURS

GREEN = rgba("#3BB54A")
ORANGE = rgba("#F28C1E")
PURPLE = rgba("#8E44C8")
BLUE = rgba("#2F80D8")
GREY = rgba("#7D8794")
RED = rgba("#D94141")
GOLD = rgba("#F6C431")
NAVY = rgba("#1D2B4A")
WHITE = rgba("#FFFFFF")
OUTLINE = rgba("#1B1B28")

SKIN_COUNT = len(SKIN_COLOURS)
WING_INDICES = range(1, len(WING_COLOURS) + 1)


def button(width, height, colour, label, text_colour=WHITE):
    c = Canvas(width, height)
    r = height * 0.32
    c.rounded(0, height * 0.06, width, height, r, shade(colour, 0.55))  # bottom lip
    c.gradient_rounded(0, 0, width, height * 0.92, r, shade(colour, 1.25), colour)
    c.rounded(0, 0, width, height * 0.92, r, None, OUTLINE, max(2, height * 0.04))
    if label:
        c.text(label, width / 2, height * 0.46, width * 0.84, height * 0.5, text_colour,
               OUTLINE, max(1, height * 0.03))
    return c.finish()


def _button_face(c, size, colour):
    c.rounded(0, size * 0.05, size, size, size * 0.22, shade(colour, 0.55))
    c.gradient_rounded(0, 0, size, size * 0.95, size * 0.22, shade(colour, 1.3), colour)
    c.rounded(0, 0, size, size * 0.95, size * 0.22, None, OUTLINE, max(2, size * 0.03))


def icon_button(size, colour, glyph, label):
    c = Canvas(size, size)
    _button_face(c, size, colour)
    if label:
        c.text(glyph, size / 2, size * 0.38, size * 0.6, size * 0.42, WHITE, OUTLINE, 2)
        c.text(label, size / 2, size * 0.76, size * 0.84, size * 0.2, WHITE, OUTLINE, 1.5)
    else:
        c.text(glyph, size / 2, size * 0.46, size * 0.64, size * 0.6, WHITE, OUTLINE, 2)
    return c.finish()


def tip(label, colour):
    c = Canvas(256, 94)
    if label:
        c.text(label, 128, 47, 240, 70, colour, OUTLINE, 5)
    return c.finish()


def medal(label, colour):
    c = Canvas(128, 128)
    c.ellipse(4, 8, 124, 128, shade(colour, 0.55))
    c.ellipse(4, 2, 124, 122, colour, OUTLINE, 4)
    c.ellipse(18, 16, 110, 108, None, shade(colour, 1.4), 3)
    c.text(label, 64, 62, 84, 50, WHITE, OUTLINE, 3)
    return c.finish()


def coin(size=64):
    c = Canvas(size, size)
    draw_coin(c, 0, 0, size)
    return c.finish()


def draw_coin(c, x, y, size):
    """A coin filling the square at (x, y) of side size."""
    def at(u0, v0, u1, v1):
        return x + size * u0, y + size * v0, x + size * u1, y + size * v1

    c.ellipse(*at(0.03, 0.06, 0.97, 1), rgba("#B8860B"))
    c.ellipse(*at(0.03, 0.03, 0.97, 0.94), GOLD, rgba("#8A6508"), size * 0.05)
    c.ellipse(*at(0.22, 0.2, 0.78, 0.74), None, rgba("#FFE680"), size * 0.05)
    c.text("★", x + size / 2, y + size * 0.47, size * 0.4, size * 0.4, rgba("#D99A06"))


def key():
    c = Canvas(64, 64)
    gold, dark = GOLD, rgba("#8A6508")
    c.line([(26, 36), (56, 36)], dark, 10)
    c.line([(26, 36), (56, 36)], gold, 6)
    c.line([(48, 36), (48, 48)], gold, 6)
    c.line([(56, 36), (56, 46)], gold, 6)
    c.ellipse(4, 22, 32, 50, gold, dark, 3)
    c.ellipse(12, 30, 24, 42, dark)
    return c.finish()


def lock():
    c = Canvas(64, 64)
    c.ellipse(16, 6, 48, 40, None, rgba("#9AA3AD"), 7)
    c.rounded(10, 26, 54, 60, 8, rgba("#C9A227"), OUTLINE, 3)
    c.ellipse(28, 36, 36, 44, OUTLINE)
    c.polygon([(30, 42), (34, 42), (35, 52), (29, 52)], OUTLINE)
    return c.finish()


def card(back):
    c = Canvas(130, 150)
    colour = PURPLE if back else rgba("#FFF3C4")
    c.rounded(2, 4, 128, 150, 14, shade(colour, 0.6))
    c.gradient_rounded(2, 0, 128, 146, 14, shade(colour, 1.2), colour)
    c.rounded(2, 0, 128, 146, 14, None, OUTLINE, 3)
    if back:
        c.rounded(14, 12, 116, 134, 10, None, shade(PURPLE, 1.5), 3)
        c.text("?", 65, 73, 60, 80, WHITE, OUTLINE, 3)
    else:
        draw_coin(c, 37, 18, 56)
    return c.finish()


def flag(index):
    c = Canvas(96, 64)
    w, h = 96, 64
    colours = {
        0: ["#D52B1E", "#FFFFFF", "#1F4FA8"],
        1: ["#169B62", "#FFFFFF", "#F28C1E"],
        2: ["#1F6FB8", "#F6C431"],
        3: ["#FFFFFF", "#D52B1E"],
        4: ["#F6C431", "#2E7D32"],
        5: ["#1B1B28", "#D52B1E", "#F6C431"],
    }[index]
    cols = [rgba(x) for x in colours]
    if index in (0, 5):  # horizontal bands
        for i, col in enumerate(cols):
            c.rounded(0, h * i / 3, w, h * (i + 1) / 3 + 0.5, 0, col)
    elif index == 1:  # vertical bands
        for i, col in enumerate(cols):
            c.rounded(w * i / 3, 0, w * (i + 1) / 3 + 0.5, h, 0, col)
    elif index == 2:  # cross
        c.rounded(0, 0, w, h, 0, cols[0])
        c.rounded(26, 0, 38, h, 0, cols[1])
        c.rounded(0, 26, w, 38, 0, cols[1])
    elif index == 3:  # disc
        c.rounded(0, 0, w, h, 0, cols[0])
        c.ellipse(30, 14, 66, 50, cols[1])
    else:  # diagonal
        c.rounded(0, 0, w, h, 0, cols[0])
        c.polygon([(w, 0), (w, h), (0, h)], cols[1])
    c.rounded(0, 0, w, h, 0, None, OUTLINE, 2)
    return c.finish()


def panel(width, height, colour, border, radius):
    c = Canvas(width, height)
    c.rounded(0, 0, width, height, radius, colour, border, 3)
    return c.finish()


def bar(fill):
    c = Canvas(256, 13)
    if fill:
        c.gradient_rounded(0, 0, 256, 13, 6, rgba("#9BE15D"), rgba("#3BB54A"))
    else:
        c.rounded(0, 0, 256, 13, 6, rgba("#2A3550"), OUTLINE, 1.5)
    return c.finish()


def level_node(current):
    """A level's circle on the bar; the current level's is gold with a white ring."""
    c = Canvas(64, 64)
    if current:
        c.ellipse(1, 1, 63, 63, rgba("#FFFFFF"), OUTLINE, 2.5)
        c.ellipse(6, 6, 58, 58, GOLD, shade(GOLD, 0.6), 2.5)
    else:
        c.ellipse(2, 2, 62, 62, rgba("#FFFFFF"), OUTLINE, 3)
        c.ellipse(8, 8, 56, 56, None, rgba("#3BB54A"), 3)
    return c.finish()


def arrow():
    c = Canvas(32, 32)
    c.polygon([(4, 6), (28, 6), (16, 28)], GOLD, OUTLINE, 2)
    return c.finish()


def tab(selected):
    c = Canvas(180, 66)
    colour = rgba("#F6C431") if selected else rgba("#5A6A8A")
    c.gradient_rounded(0, 0, 180, 66, 18, shade(colour, 1.25), colour)
    c.rounded(0, 0, 180, 66, 18, None, OUTLINE, 3)
    return c.finish()


def tile(centred):
    c = Canvas(128, 128)
    c.rounded(0, 0, 128, 128, 18, rgba("#FFFFFF") if centred else rgba("#DDE3EC"))
    c.rounded(0, 0, 128, 128, 18, None, GOLD if centred else rgba("#8290A8"),
              7 if centred else 3)
    return c.finish()


def owned_mark():
    c = Canvas(48, 48)
    c.ellipse(2, 2, 46, 46, GREEN, OUTLINE, 3)
    c.line([(13, 25), (21, 33), (35, 16)], WHITE, 6)
    return c.finish()


def hand():
    c = Canvas(96, 96)
    c.text("☝", 48, 50, 80, 88, WHITE, OUTLINE, 3)
    return c.finish()


def banner(label, colour):
    c = Canvas(256, 64)
    c.polygon([(0, 14), (24, 14), (24, 60), (0, 60), (10, 37)], shade(colour, 0.6))
    c.polygon([(256, 14), (232, 14), (232, 60), (256, 60), (246, 37)], shade(colour, 0.6))
    c.gradient_rounded(16, 4, 240, 56, 12, shade(colour, 1.3), colour)
    c.rounded(16, 4, 240, 56, 12, None, OUTLINE, 3)
    c.text(label, 128, 30, 200, 38, WHITE, OUTLINE, 2.5)
    return c.finish()


def rank_badge():
    c = Canvas(128, 50)
    c.rounded(0, 0, 128, 50, 25, rgba("#1D2B4ACC"), WHITE, 2)
    c.text("RANK", 64, 25, 100, 30, WHITE)
    return c.finish()


SUCCESS_RAYS = 14
SUCCESS_FRAMES = 6  # pictures per ray spacing: the sunburst turns by looping them


def success_rays(frame):
    """The win's sunburst, its rays turned by frame / SUCCESS_FRAMES of their spacing.
    Soft rays lose nothing at half the stars' size, and every frame costs atlas room."""
    c = Canvas(128, 60)
    rays = SUCCESS_RAYS
    for i in range(-1, rays + 1):
        a0 = math.pi * ((i + frame / SUCCESS_FRAMES) / rays)
        a1 = a0 + math.pi / rays / 2
        c.polygon([(64, 60), (64 + 75 * math.cos(a0), 60 - 75 * math.sin(a0)),
                   (64 + 75 * math.cos(a1), 60 - 75 * math.sin(a1))], rgba("#FFE68070"))
    return c.finish()


def success_stars():
    """The stars over the sunburst; they stay while the rays turn."""
    c = Canvas(256, 120)
    for x, y, s in [(40, 40, 30), (210, 30, 36), (128, 20, 44), (80, 90, 24), (180, 86, 26)]:
        c.text("★", x, y, s, s, GOLD, OUTLINE, 1.5)
    return c.finish()


def _ellipse_points(cx, cy, rx, ry, angle, steps=28):
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for k in range(steps):
        t = 2 * math.pi * k / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def skin_icon(index):
    shirt, shorts = (rgba(x) for x in SKIN_COLOURS[index])
    c = Canvas(128, 128)
    c.ellipse(10, 10, 118, 118, rgba("#EEF2F8"))
    skin_tone = rgba("#F1C27D")
    limbs = [  # (points, colour, width): back limbs first
        ([(62, 50), (46, 62), (38, 76)], skin_tone, 9),
        ([(58, 76), (44, 94), (26, 96)], skin_tone, 10),
        ([(58, 76), (76, 90), (72, 112)], skin_tone, 10),
        ([(62, 50), (80, 60), (92, 46)], skin_tone, 9),
    ]
    for pts, colour, width in limbs:
        c.line(pts, OUTLINE, width + 4)
        c.line(pts, colour, width)
    c.line([(63, 46), (58, 76)], OUTLINE, 22)
    c.line([(63, 46), (58, 68)], shirt, 18)
    c.line([(59, 70), (58, 78)], shorts, 18)
    c.ellipse(52, 16, 78, 42, skin_tone, OUTLINE, 2.5)
    c.rounded(51, 16, 79, 25, 4, shorts)  # headband
    c.text(str(index), 104, 108, 24, 18, OUTLINE)
    return c.finish()


def wing_icon(index):
    colour = rgba(WING_COLOURS[index - 1])
    c = Canvas(128, 128)
    c.ellipse(10, 10, 118, 118, rgba("#2A3550"))
    draw_wings(c, 64, 72, 0.9, colour)
    return c.finish()


def draw_wings(c, cx, cy, scale, colour):
    """A pair of wings spread from (cx, cy): three feathers a side, fanned upwards."""
    for side in (-1, 1):
        for k, (degrees, length) in enumerate([(55, 38), (33, 50), (12, 56)]):
            a = math.radians(degrees)
            dx, dy = side * math.cos(a), -math.sin(a)
            half = length * scale / 2
            pts = _ellipse_points(cx + dx * (half + 4 * scale), cy + dy * (half + 4 * scale),
                                  half, 9 * scale, math.atan2(dy, dx))
            c.polygon(pts, shade(colour, 1.0 - 0.1 * k), OUTLINE, 2 * scale)
    c.ellipse(cx - 8 * scale, cy - 10 * scale, cx + 8 * scale, cy + 10 * scale, GOLD, OUTLINE,
              2 * scale)


def wing_button():
    c = Canvas(64, 64)
    _button_face(c, 64, PURPLE)
    draw_wings(c, 32, 38, 0.45, WHITE)
    return c.finish()


def box_button():
    c = Canvas(64, 64)
    _button_face(c, 64, ORANGE)
    brown, band = rgba("#8B5A2B"), GOLD
    c.rounded(14, 24, 50, 50, 4, brown, OUTLINE, 2)
    c.rounded(14, 16, 50, 30, 6, shade(brown, 1.2), OUTLINE, 2)
    c.rounded(29, 14, 35, 50, 1, band)
    c.rounded(27, 28, 37, 36, 2, band, OUTLINE, 1.5)
    return c.finish()


def catalogue():
    """(resource path, painter) for every sprite, in a fixed order."""
    out = [
        ("UI/Btn_Start", lambda: button(240, 80, GREEN, "START")),
        ("UI/Btn_Jump", lambda: button(256, 128, ORANGE, "JUMP")),
        ("UI/Btn_SpeedUp", lambda: button(160, 128, RED, "SPEED")),
        ("UI/Btn_Replay", lambda: button(228, 78, BLUE, "↻ REPLAY")),
        ("UI/Btn_Collect", lambda: button(250, 75, GREEN, "COLLECT")),
        ("UI/Btn_Double", lambda: button(250, 75, PURPLE, "▶ DOUBLE")),
        ("UI/Btn_NoThanks", lambda: button(250, 75, GREY, "NO, THANKS")),
        ("UI/Btn_OK", lambda: button(160, 72, GREEN, "OK")),
        ("UI/Btn_Keys", lambda: button(224, 80, PURPLE, "▶ +3 KEYS")),
        ("UI/Btn_Close", lambda: button(224, 80, GREY, "CLOSE")),
        ("UI/Btn_Buy", lambda: button(200, 70, GREEN, "BUY")),
        ("UI/Btn_Plain", lambda: button(208, 60, ORANGE, "")),
        ("UI/Btn_X", lambda: icon_button(64, RED, "×", "")),
        ("UI/Btn_Shop", lambda: icon_button(128, BLUE, "$", "SHOP")),
        ("UI/Btn_Tool", lambda: icon_button(128, GREY, "⚙", "TOOLS")),
        ("UI/Btn_Gift", lambda: icon_button(128, RED, "★", "GIFT")),
        ("UI/Btn_SoundOn", lambda: icon_button(128, GREEN, "♪", "SOUND")),
        ("UI/Btn_SoundOff", lambda: icon_button(128, GREY, "♪", "MUTED")),
        ("UI/Btn_Wing", wing_button),
        ("UI/Btn_Box", box_button),
        ("UI/Banner_Win", lambda: banner("YOU WIN!", rgba("#E8A317"))),
        ("UI/Banner_Lose", lambda: banner("TRY AGAIN", BLUE)),
        ("UI/Panel", lambda: panel(180, 246, rgba("#1D2B4AEB"), rgba("#8FB3FF"), 16)),
        # For a window over the ready screen: nothing of the screen below shows through.
        ("UI/PanelSolid", lambda: panel(180, 246, rgba("#1D2B4AFF"), rgba("#8FB3FF"), 16)),
        ("UI/Toast", lambda: panel(240, 80, rgba("#FFFFFFF5"), OUTLINE, 14)),
        ("UI/RowBg", lambda: panel(256, 29, rgba("#FFFFFF26"), rgba("#FFFFFF40"), 8)),
        ("UI/RowBg_Own", lambda: panel(256, 29, rgba("#2F6FE0F2"), GOLD, 8)),
        ("UI/PreviewFrame", lambda: panel(200, 166, rgba("#FFFFFF1F"), rgba("#FFFFFF80"), 18)),
        ("UI/StripBg", lambda: panel(256, 59, rgba("#0000004D"), rgba("#FFFFFF40"), 10)),
        ("UI/CoinPill", lambda: panel(160, 45, rgba("#000000A0"), rgba("#FFFFFF60"), 22)),
        ("UI/BarBack", lambda: bar(False)),
        ("UI/BarFill", lambda: bar(True)),
        ("UI/LevelNode", lambda: level_node(False)),
        ("UI/LevelNodeNow", lambda: level_node(True)),
        ("UI/Arrow", arrow),
        ("UI/Tab_Selected", lambda: tab(True)),
        ("UI/Tab_Unselected", lambda: tab(False)),
        ("UI/Tile_Normal", lambda: tile(False)),
        ("UI/Tile_Centred", lambda: tile(True)),
        ("UI/Mark_Owned", owned_mark),
        ("UI/Coin", coin),
        ("UI/Key", key),
        ("UI/Hand", hand),
        ("UI/RankBadge", rank_badge),

        ("Box/CardBack", lambda: card(True)),
        ("Box/CardFront", lambda: card(False)),
        ("Box/Lock", lock),
        # Listed in JumpTips order: None, TooEarly, TooLate, Great, Perfect.
        ("Tip/None", lambda: tip("", WHITE)),
        ("Tip/TooEarly", lambda: tip("TOO EARLY", ORANGE)),
        ("Tip/TooLate", lambda: tip("TOO LATE", RED)),
        ("Tip/Great", lambda: tip("GREAT!", GREEN)),
        ("Tip/Perfect", lambda: tip("PERFECT!", GOLD)),
    ]
    rank_colours = [GREY, GOLD, rgba("#B8C2CC"), rgba("#CD7F32"), BLUE, BLUE]
    rank_labels = ["–", "1st", "2nd", "3rd", "4th", "5th"]
    for i, (label, colour) in enumerate(zip(rank_labels, rank_colours)):
        out.append((RANK[i], lambda label=label, colour=colour: medal(label, colour)))
    for i in range(SUCCESS_FRAMES):
        out.append((SUCCESS[i], lambda i=i: success_rays(i)))
    out.append(("UI/SuccessStars", success_stars))
    for i in range(len(FLAGS)):
        out.append((FLAGS[i], lambda i=i: flag(i)))
    for i in range(SKIN_COUNT):
        out.append(("PlayerSprite/Player%d" % i, lambda i=i: skin_icon(i)))
    for i in WING_INDICES:
        out.append(("WingSprite/Wing%d" % i, lambda i=i: wing_icon(i)))
    return out


TIPS = ["Tip/None", "Tip/TooEarly", "Tip/TooLate", "Tip/Great", "Tip/Perfect"]
RANK = ["Rank/Rank%d" % i for i in range(6)]
FLAGS = ["Flag/Flag%d" % i for i in range(6)]
SUCCESS = ["UI/SuccessRays%d" % i for i in range(SUCCESS_FRAMES)]
# Folders whose every picture comes from this tool (cleared before writing).
OWNED_FOLDERS = ["UI", "Box", "Tip", "Rank", "Flag", "PlayerSprite", "WingSprite"]
