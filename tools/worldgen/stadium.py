"""The stadium around the track, shared by every scenery: grandstands with a crowd,
advertising boards and flags along the track, lane numbers at the start, and the
finish arch of the layouts. Digits are built of flat bars, as a scoreboard's are.

Everything stays clear of the race cameras' paths: the intro's second shot circles the
start line out to x 4.8 (z -6 and behind), the podium shot flies behind the start at
x -2.5 .. -8.6, the follow camera rides 1.45 to the right of the player's lane and the
flight close-up 3.6 over it; the arch's right post stands ARCH_CLEAR beyond the track.
Objects are few and boxy (a fan is two flat cards), so that the world stays a few
hundred objects (a row of fans or boards is one) drawn in a handful of instanced draws.
"""
from nodes import CUBE, QUAD, Asset, Node, box_from, mesh, row
from world import GROUND_Y, LANES, START_Z, TRACK_LEFT, TRACK_RIGHT, WORLD_FRONT_Z

CROWD_ANIMATION = "Anim/Crowd"
CLOSE_UP_SIDE = -0.3  # the flight close-up's offset across from its runner's lane (+x right)
ARCH_CLEAR = 3.0  # the arch's right post beyond the track
STAND_X = TRACK_LEFT - 3.5  # the front of the left grandstand
STAND_FROM_Z = START_Z + 6
TIER_DEPTH, TIER_RISE, TIERS = 1.1, 0.75, 4
SECTION_LENGTH = 48.0  # one crowd section: its rows bob together
SEAT_SPACING = 1.35
BOARD_X = TRACK_LEFT - 1.4  # boards face the track, in front of the left stand
RIGHT_BOARD_X = TRACK_RIGHT + 3.6
BOARD_LENGTH = 6.0
FLAG_X = TRACK_RIGHT + 5.0
FLAG_SPACING = 18.0
# Colours of the crowd's shirts, the boards and the flags (the shop's skin colours).
SHIRTS = ["#E84A4A", "#F6C431", "#2F80D8", "#3BB54A", "#FFFFFF", "#F28C1E", "#8E44C8",
          "#1FB5B0", "#D94FA0"]
SKIN = ["#F1C27D", "#E0AC69", "#C68642", "#8D5524", "#FFDBAC"]
BOARDS = [("#2F80D8", "#FFFFFF"), ("#F6C431", "#E84A4A"), ("#E84A4A", "#FFFFFF"),
          ("#3BB54A", "#F6C431"), ("#1B1B28", "#F6C431"), ("#FFFFFF", "#2F80D8")]

# Bars of a seven-bar digit: (x, y, horizontal) in a cell one wide and two high.
BARS = {"a": (0, 2, True), "b": (0.5, 1.5, False), "c": (0.5, 0.5, False), "d": (0, 0, True),
        "e": (-0.5, 0.5, False), "f": (-0.5, 1.5, False), "g": (0, 1, True)}
DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd"}


def digit(parent, name, number, colour, centre, size, lying=False):
    """The digit `number` of height `size` centred at `centre`: standing in the x-y
    plane and read from +z (where the podium shot looks from), or lying on the ground
    and read from -z (from behind the start)."""
    root = parent.child(name, position=centre, rotation=(90, 0, 0) if lying else (0, 0, 0))
    unit, thick = size / 2, size / 9
    # Seen from +z, +x is on the reader's left.
    across_x = 1 if lying else -1
    for bar in DIGITS[number]:
        x, y, across = BARS[bar]
        scale = (unit + thick, thick, thick) if across else (thick, unit + thick, thick)
        mesh(root, bar, CUBE, colour, (across_x * x * unit, (y - 1) * unit, 0), scale)
    return root


def lane_numbers(track):
    """Big numbers on the track just past the start line, read from behind it, where
    the start view looks from; lane 1 is the player's."""
    numbers = track.child("LaneNumbers")
    for i, x in enumerate(LANES):
        digit(numbers, f"Lane{i + 1}", i + 1, "#FFFFFF", (x, 0.004, START_Z + 1.6), 0.7,
              lying=True)


def finish_arch(gate, x0, x1):
    """The arch over the finish line of a layout's gate (its node on the ground): posts
    well outside the lanes, a chequered beam and a clock."""
    left, right = TRACK_LEFT - 1.2, TRACK_RIGHT + ARCH_CLEAR
    height = 4.6
    box_from(gate, "Line", "#FFFFFF", (x0, 0.0, -0.15), (x1, 0.012, 0.15))
    for i, x in enumerate((left, right)):
        box_from(gate, f"Pole{i}", "#E84A4A", (x - 0.22, 0, -0.22), (x + 0.22, height, 0.22))
        box_from(gate, f"Foot{i}", "#1B1B28", (x - 0.35, 0, -0.35), (x + 0.35, 0.3, 0.35))
    box_from(gate, "Banner", "#1B1B28", (left - 0.22, height, -0.25), (right + 0.22,
                                                                         height + 0.9, 0.25))
    squares = 14
    width = (right - left) / squares
    for row in range(2):
        for i in range(squares):
            if (i + row) % 2:
                continue
            x = left + width * (i + 0.5)
            mesh(gate, f"Check{row}_{i}", CUBE, "#FFFFFF",
                 (x, height + 0.22 + 0.45 * row, -0.26), (width, 0.45, 0.02))
    box_from(gate, "Clock", "#1B1B28", (right - 0.9, height - 1.1, -0.2), (right + 0.2, height,
                                                                          0.2))
    box_from(gate, "ClockFace", "#F6C431", (right - 0.8, height - 0.95, -0.22),
             (right + 0.1, height - 0.15, -0.2))


def stands(parent):
    """The left grandstand from the start to the end of the world, seats stepping up
    away from the track, its crowd in sections that bob to their own beat."""
    root = parent.child("Grandstand", position=(STAND_X, GROUND_Y, 0))
    length = WORLD_FRONT_Z - STAND_FROM_Z
    for k in range(TIERS):
        box_from(root, f"Tier{k}", "#8E9AAF" if k % 2 else "#A9B4C6",
                 (-TIER_DEPTH * (k + 1), 0, STAND_FROM_Z), (-TIER_DEPTH * k, TIER_RISE * (k + 1),
                                                            WORLD_FRONT_Z))
    back = -TIER_DEPTH * TIERS
    box_from(root, "Back", "#2C3E73", (back - 0.4, 0, STAND_FROM_Z), (back, TIER_RISE * TIERS +
                                                                      2.2, WORLD_FRONT_Z))
    box_from(root, "Rim", "#F6C431", (back - 0.45, TIER_RISE * TIERS + 2.2, STAND_FROM_Z),
             (back + 0.05, TIER_RISE * TIERS + 2.5, WORLD_FRONT_Z))
    box_from(root, "Front", "#2C3E73", (-0.1, 0, STAND_FROM_Z), (0.1, 0.9, WORLD_FRONT_Z))
    sections = int(length // SECTION_LENGTH)
    seats = int(SECTION_LENGTH // SEAT_SPACING)
    for s in range(sections):
        section = root.child(f"Crowd{s}", position=(0, 0, STAND_FROM_Z + s * SECTION_LENGTH))
        for k in range(TIERS):
            row_node = section.child(f"Row{k}", position=(-TIER_DEPTH * (k + 0.5),
                                                          TIER_RISE * (k + 1), 0))
            crowd_row(row_node, s * TIERS + k, seats, SEAT_SPACING * (0.25 + 0.5 * (k % 2)))
        # Sections bob at their own pace, so the stand never moves as one block.
        section.comp("Animator", controller=Asset(CROWD_ANIMATION), speed=0.85 + 0.15 * (s % 4))
    return root


def crowd_row(row_node, index, seats, start):
    """Seated fans along a row: shirts and heads in colours that vary seat by seat, a
    few seats left empty. Each is a flat card facing down the track, where the follow
    camera looks from (and seen from behind by the shots that look back): a crowd of
    hundreds costs a few triangles a fan."""
    shirts, heads = [], []
    for i in range(seats):
        seat = index * seats + i
        empty = seat % 7 == 3
        shirts.append(SHIRTS[(seat * 5) % len(SHIRTS)] + ("00" if empty else ""))
        heads.append(SKIN[(seat * 3) % len(SKIN)] + ("00" if empty else ""))
    step = (0, 0, SEAT_SPACING)
    row(row_node, "Fans", QUAD, shirts, (0, 0.32, start), (0.46, 0.62, 1), step)
    row(row_node, "Heads", QUAD, heads, (0, 0.79, start), (0.28, 0.3, 1), step)


def crowd_controller():
    """The crowd's bob: each row of a section rises and falls, the rows out of step."""
    length = 1.2
    curves = []
    for k in range(TIERS):
        base_x = -TIER_DEPTH * (k + 0.5)
        base_y = TIER_RISE * (k + 1)
        phase = (k % 2) * length / 2
        keys = []
        for t in (0, length / 4, length / 2, 3 * length / 4, length):
            lift = 0.14 if abs(((t + phase) % length) - length / 4) < 1e-6 else 0.0
            keys.append({"time": round(t, 3), "value": [round(base_x, 3),
                                                        round(base_y + lift, 3), 0]})
        curves.append({"path": f"Row{k}", "property": "localPosition", "keys": keys})
    clip = {"name": "cheer", "length": length, "curves": curves}
    return {"layerName": "Base Layer", "defaultState": "cheer", "clips": [clip],
            "states": [{"name": "cheer", "clip": "cheer", "loop": True}], "transitions": []}


def boards(parent):
    """Advertising boards along both sides of the track, facing it, each with a
    maker's mark (a bar and a dot) on the face the runners see."""
    root = parent.child("Boards", position=(0, GROUND_Y, 0))
    count = int((WORLD_FRONT_Z - STAND_FROM_Z) // BOARD_LENGTH)
    step = (0, 0, BOARD_LENGTH)
    for side, x, facing, shift in (("L", BOARD_X, 1, 0), ("R", RIGHT_BOARD_X, -1, 3)):
        paint = [BOARDS[(i + shift) % len(BOARDS)] for i in range(count)]
        z = STAND_FROM_Z + BOARD_LENGTH / 2
        row(root, f"{side}Boards", CUBE, [g for g, _ in paint], (x, 0.5, z),
            (0.3, 1.0, BOARD_LENGTH - 0.1), step)
        # Flat on the face: turned a quarter, a card's x runs along the track (its
        # step, in the card's own axes, then runs along its x).
        face = x + 0.16 * facing
        turn = (0, -90 * facing, 0)
        along = (facing * BOARD_LENGTH, 0, 0)
        row(root, f"{side}Marks", QUAD, [m for _, m in paint], (face, 0.55, z - 0.7),
            (2.6, 0.3, 1), along, turn)
        row(root, f"{side}Dots", QUAD, [m for _, m in paint], (face, 0.55, z + 1.6),
            (0.45, 0.45, 1), along, turn)
    return root


def flags(parent):
    """Flag poles beyond the right-hand boards, their flags out from the track."""
    root = parent.child("Flags", position=(FLAG_X, GROUND_Y, 0))
    count = int((WORLD_FRONT_Z - STAND_FROM_Z - 4) // FLAG_SPACING)
    z = STAND_FROM_Z + 4
    step = (0, 0, FLAG_SPACING)
    paint = [BOARDS[i % len(BOARDS)] for i in range(count)]
    row(root, "Poles", CUBE, ["#DDDDDD"] * count, (0, 3.0, z), (0.1, 6.0, 0.1), step)
    row(root, "Cloths", CUBE, [g for g, _ in paint], (0.6, 5.6, z), (1.2, 0.8, 0.04), step)
    row(root, "Stripes", CUBE, [m for _, m in paint], (0.6, 5.6, z), (1.21, 0.27, 0.05), step)
    return root


def build():
    """The stadium's parts, in one node beside the sceneries."""
    root = Node("Stadium")
    stands(root)
    boards(root)
    flags(root)
    return root

