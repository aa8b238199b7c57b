"""Hurdle groups "langanyangshi/Kualan000" and "Kualan001", and gold patterns
"langanyangshi/KuaLanGoldType1" and "...2": what a row marker places.

A hurdle group stands across the track, its volumes over every lane, so that one row
of a layout is one marker and one group (few objects per row keep a long level cheap
to step). A group's origin is the middle of its hurdle's foot on the ground; runners
come from -z. Along the runner's path (z of the boxes as placed, in the group's space):

    CheckPiont    Perfect region        Great region   (too late)  Hurdle    CheckPiontOut
    Kualan001:    -3.20 .. -2.30        -2.50 .. -1.45              -.25 .25  .60 1.10
    Kualan000:    -4.90 .. -2.30        -2.50 .. -1.45

A region is recorded when a running runner enters it and forgotten when it leaves it,
and a take-off is safe over the hurdle while its region is still recorded or while
the jump animation is in its safe middle. A Perfect jump always flies at top speed
(its reward reaches the ceiling from any speed), so its region may lie far out; a
Great jump flies at the speed it took off with plus a small reward, and at speedInit
that carries it over the hurdle only from near it, so the Great region lies 2.5 to
1.45 before the hurdle's middle (grading.py checks every take-off of both
regions at every speed from speedInit to TopSpeed before anything is written; the
game's own fairness test over every layout, tests/assets/GradingFairnessTest.cpp,
replays them on the real runner). The Perfect region reaches 0.2 into the Great region
so that moving it back (below) never opens a gap between the two.

The two styles differ in the depth of their Perfect region, which is what makes a
level hard: an NPC starts its jump timer at the jump checkpoint and takes off after 0
to IQJumpTime seconds (0.5 s for a fresh NPC, about 4.9 units at top speed; 0.1 s for
the most skilled), so the deeper Perfect region of Kualan000 catches more of a fresh
NPC's jumps, and levels.py mixes in more of it as the level rises. A quicker NPC takes
off nearer the start of the Perfect region and grades better, and a slow timer runs on
into the Great region or past it (grading.py checks that order at every speed). The
zone opens where the group's Perfect region starts: any lead-in before the region
would be met by the quick timers first and turn skill into Bad jumps. A player jumping
before the zone gets the "too early" tip, one jumping between the regions and the
hurdle "too late".

Obstacle placement moves the Perfect region (the group's `region`) of a Type_000 group
back by 0.2 x Row for rows 0 and 1 (0.4 x Row from row 2). Kualan000 therefore holds
it 0.2 nearer the hurdle than Kualan001 does, and layouts give Type_000 row 1 only:
there the two groups grade alike and their Perfect regions start where their jump
checkpoints do (at row 0 the zone would open 0.2 before the region, a lead-in that
the quickest NPC timers meet; from row 2 on the region would leave the safe band).
"""
import math

from anim import HURDLE as HURDLE_CONTROLLER
from nodes import CUBE, CYLINDER, Asset, Node, box_from, mesh, particles, trigger
from world import TRACK_LEFT, TRACK_RIGHT

HURDLE_Z = (-0.25, 0.25)
# The Perfect region as placed, by style: Kualan000's is deeper (an easier Perfect for
# the NPCs' jump timers, so levels that mix in more of it are harder to win).
PERFECT_Z = {0: (-4.9, -2.3), 1: (-3.2, -2.3)}
GREAT_Z = (-2.5, -1.45)
CHECK_IN_DEPTH = 0.5
CHECK_OUT_Z = (0.6, 1.1)
TRACK_WIDTH = TRACK_RIGHT - TRACK_LEFT
BOX_WIDTH = TRACK_WIDTH + 0.4  # every lane, with room to spare
BOX_HEIGHT = (-0.1, 1.9)  # above the ground: the whole runner
SHIFTED_ROWS = (1,)  # rows a Type_000 marker may take
PERFECT, GREAT = 1, 2  # JumpRegionType
STYLES = (0, 1)


def region_shift(row):
    """How far placement moves a Type_000 group's Perfect region back for a row."""
    return 0.2 * row if row <= 1 else 0.4 * row


def perfect_z(style):
    """The Perfect region in a group's template."""
    ahead = region_shift(max(SHIFTED_ROWS)) if style == 0 else 0.0
    return (PERFECT_Z[style][0] + ahead, PERFECT_Z[style][1] + ahead)


def check_in_z(style):
    """The jump checkpoint: it opens where the Perfect region starts at the row that
    moves it farthest back, so the zone is open wherever the region lies."""
    rows = SHIFTED_ROWS if style == 0 else (0,)
    start = min(regions(style, row)[0][0] for row in rows)
    return (start, start + CHECK_IN_DEPTH)


def regions(style, row):
    """(z0, z1, kind) of the regions as placed at a row, for the grading model."""
    p0, p1 = perfect_z(style)
    back = region_shift(row) if style == 0 else 0.0
    return [(p0 - back, p1 - back, "Perfect"), (GREAT_Z[0], GREAT_Z[1], "Great")]


def _volume(parent, name, z_span):
    """A trigger box across the track over z_span, at the runners' height."""
    y0, y1 = BOX_HEIGHT
    node = parent.child(name, position=(0, (y0 + y1) / 2, (z_span[0] + z_span[1]) / 2))
    return trigger(node, (BOX_WIDTH, y1 - y0, z_span[1] - z_span[0]))


def _paint(region, colour, z_span):
    """A mark on the track below a region, moving with it: a band in the colour of the
    grade's tip, edged in white so that it reads on any track colour."""
    y = -region.position[1] + 0.004
    z0, z1 = z_span[0] - region.position[2], z_span[1] - region.position[2]
    x0, x1 = -TRACK_WIDTH / 2, TRACK_WIDTH / 2
    box_from(region, "Mark", colour, (x0, y, z0), (x1, y + 0.002, z1))
    for name, z in (("EdgeNear", z0), ("EdgeFar", z1)):
        box_from(region, name, "#FFFFFF", (x0, y, z - 0.04), (x1, y + 0.003, z + 0.04))


# The tips' colours (the UI's "PERFECT!" gold and "GREAT!" green), nearly opaque.
PERFECT_MARK = "#F6C431D8"
GREAT_MARK = "#3BB54AD8"

# Looks of the two styles: board colour, post colour, board height.
LOOKS = {0: ("#E84A4A", "#FFFFFF", 0.8), 1: ("#2F80D8", "#F6C431", 0.72)}


def _bar(hurdle, style):
    """The part that falls: it pivots at the ground, so the hurdle's animator tips it."""
    board, post, height = LOOKS[style]
    bar = hurdle.child("Bar")
    mesh(bar, "Board", CUBE, board, (0, height - 0.06, 0), (TRACK_WIDTH, 0.12, 0.04))
    for name, x in (("PostL", -TRACK_WIDTH / 2), ("PostM", 0), ("PostR", TRACK_WIDTH / 2)):
        mesh(bar, name, CUBE, post, (x, height / 2, 0.03), (0.06, height, 0.06))
    return bar


def _knock_effect(hurdle):
    """Sparks over the bar and a puff of dust where the runner hit."""
    fx = particles(hurdle.child("FX_LanGan", position=(0, 0.6, 0.1), active=False),
                   "#FFE680DD", rate_over_time=80, lifetime=0.6)
    particles(fx.child("Dust", position=(0, -0.45, -0.2), scale=(3, 2, 3)), "#F2EBDDE0",
              rate_over_time=70, lifetime=0.7)
    return fx


def group(style):
    root = Node(f"Kualan{style:03d}")
    hurdle = root.child("Hurdle")  # at the foot of the hurdle, so that the bar falls from there
    (y0, y1), (z0, z1) = BOX_HEIGHT, HURDLE_Z
    trigger(hurdle, (BOX_WIDTH, y1 - y0, z1 - z0), centre=(0, (y0 + y1) / 2, (z0 + z1) / 2))
    _bar(hurdle, style)
    _knock_effect(hurdle)  # child 1: the hurdle finds its knock effect there
    hurdle.comp("Animator", controller=Asset(HURDLE_CONTROLLER))
    hurdle.comp("Hurdle")

    p_span = perfect_z(style)
    perfect = _volume(root, "PerfectRegion", p_span).comp("JumpRegion", jumpRegionType=PERFECT)
    _paint(perfect, PERFECT_MARK, (p_span[0], GREAT_Z[0]))
    great = _volume(root, "GreatRegion", GREAT_Z).comp("JumpRegion", jumpRegionType=GREAT)
    _paint(great, GREAT_MARK, GREAT_Z)
    _volume(root, "CheckPiont", check_in_z(style)).comp("CheckPiont")
    _volume(root, "CheckPiontOut", CHECK_OUT_Z).comp("CheckPiontOut")
    root.comp("HurdleParent", nowHandle=hurdle, region=perfect)
    return root


def gold_pattern(kind):
    """Type 1: a straight line of coins at chest height; type 2: an arc over a jump."""
    root = Node(f"KuaLanGoldType{kind}")
    if kind == 1:
        places = [(0, 0.9, 1.2 * i) for i in range(5)]
    else:
        places = [(0, 0.45 + 0.85 * math.sin(math.pi * i / 6), 1.0 * i) for i in range(7)]
    for i, place in enumerate(places):
        coin = root.child(f"Gold{i}", position=tuple(round(v, 3) for v in place))
        trigger(coin, (0.5, 0.5, 0.5)).comp("Gold")
        # A disc standing up, under the node the coin spins about its up axis.
        mesh(coin, "Coin", CYLINDER, "#FFC83D", (0, 0, 0), (0.42, 0.03, 0.42), rotation=(90, 0, 0))
    return root


def prefabs():
    out = [(f"langanyangshi/Kualan{s:03d}", group(s)) for s in STYLES]
    out += [(f"langanyangshi/KuaLanGoldType{k}", gold_pattern(k)) for k in (1, 2)]
    return out
