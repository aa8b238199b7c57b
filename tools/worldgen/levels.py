"""Level layouts "Level/Level000".."Level020" and "Level/Level_Gold".

A layout is created at its own placement (the origin), so its objects sit at world
positions. It holds:
- row markers (HurdlesPosition), one per row: in the middle of the track on a normal
  level (a hurdle group spans every lane), on the player's lane on the gold level
  (a gold pattern is one lane wide); the last row's marker is TheLastPos;
- ranking checkpoints (RankCheckPoint) across all lanes, between rows;
- the finish volume "TheEnd" across all lanes, and the finish gate.
Level000 is the guided race: five hurdles of one style, evenly spaced, so that its two
Great and three Perfect pauses all happen. From level 1 on the hurdle count grows from
4 to 12 and the spacing tightens; Type_000 rows, whose deeper Perfect region makes the
NPCs stronger (hurdles.py), mix in from level 6 and make up every row from level 13;
they take row 1 (hurdles.py says why); the other rows take row 1 on the second half of
a track. The first hurdle stands close to the start, so that a tap at the release
costs the first hurdle's grade as well as the start's ramp.
Spacings never drop below MIN_SPACING: a runner that took off as late as at a hurdle
is back in "run" (one jump clip, at most 9.8 units at top speed) before the next
hurdle's Perfect region begins.
"""
import stadium
from nodes import Node, trigger
from world import GROUND_Y, PLAYER_X, START_Z, TRACK_CENTRE_X, lane_span

LEVELS = range(0, 21)
GOLD_LEVEL = 3  # of each block of five levels: run alone on Level_Gold
# From the start to the first hurdle: near enough that a tap at the release is still
# in its jump when the first Perfect region goes by; the guided race gives a new player
# room to read the track first.
FIRST_ROW = 7.5
GUIDE_FIRST_ROW = 22.0
MIN_SPACING = 16.0
FINISH_AFTER = 15.0  # from the last hurdle to the finish line
CHECKPOINT_AFTER = 7.5  # a ranking checkpoint stands this far past a hurdle
CHECKPOINT_DEPTH = 0.6
FINISH_DEPTH = 1.0
VOLUME_HEIGHT = (-0.1, 2.2)
GOLD_ROWS = 12
GOLD_SPACING = 10.0


class Lcg:
    """A small deterministic number stream (the layouts must not change between
    Python versions)."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) % 2 ** 32

    def next(self):
        self.state = (1103515245 * self.state + 12345) % 2 ** 31
        return self.state / 2 ** 31


def hurdle_count(level):
    return 5 if level == 0 else 4 + round(8 * (level - 1) / 19)


def rows(level):
    """(z, style, row) of each hurdle row: z of the hurdle, style 0/1, the Row value."""
    count = hurdle_count(level)
    if level == 0:
        return [(START_Z + GUIDE_FIRST_ROW + 17.0 * i, 1, 0) for i in range(count)]
    rng = Lcg(level)
    mix = min(1.0, max(0.0, (level - 5) / 8))
    styles = [0 if rng.next() < mix else 1 for _ in range(count)]
    if level >= 6 and len(set(styles)) == 1:
        styles[count // 2] = 1 - styles[0]
    out, z = [], START_Z + FIRST_ROW
    for i in range(count):
        row = 1 if 2 * i >= count or styles[i] == 0 else 0  # Kualan000 rows: hurdles.py
        out.append((round(z, 2), styles[i], row))
        z += max(MIN_SPACING, 18.5 - 0.12 * level + rng.next() - 0.5)
    return out


def _across(parent, name, z, depth, margin=0.4):
    """A trigger box over every lane at z."""
    x0, x1 = lane_span(margin)
    y0, y1 = VOLUME_HEIGHT
    node = parent.child(name, position=(round((x0 + x1) / 2, 3), GROUND_Y, round(z, 3)))
    return trigger(node, (x1 - x0, y1 - y0, depth), centre=(0, (y0 + y1) / 2, 0))


def _finish_gate(root, z):
    x0, x1 = lane_span(0.7)
    stadium.finish_arch(root.child("FinishGate", position=(0, GROUND_Y, round(z, 3))), x0, x1)


def _layout(name, placed, x):
    """placed: (z, style, row) of each row; x: where the row markers stand."""
    root = Node(name)
    markers = root.child("Rows")
    last = len(placed) - 1
    for i, (z, style, row) in enumerate(placed):
        marker = markers.child(f"Row{i:02d}", position=(round(x, 3), GROUND_Y, z))
        marker.comp("HurdlesPosition", nowStyle=style, nowPos=1 if i == last else 0, Row=row)
    checkpoints = root.child("RankCheckPoints")
    spots = [z for i, (z, _, _) in enumerate(placed) if i % 2 == 1 or i == last]
    for k, z in enumerate(dict.fromkeys(spots)):
        _across(checkpoints, f"RankCheckPoint{k + 1}", z + CHECKPOINT_AFTER,
                CHECKPOINT_DEPTH).comp("RankCheckPoint")
    finish = placed[last][0] + FINISH_AFTER
    _across(root, "TheEnd", finish, FINISH_DEPTH)
    _finish_gate(root, finish - FINISH_DEPTH / 2)
    return root


def layout(level):
    return _layout(f"Level{level:03d}", rows(level), TRACK_CENTRE_X)


def gold_layout():
    placed = [(round(START_Z + 14.0 + GOLD_SPACING * i, 2), 1, 0) for i in range(GOLD_ROWS)]
    return _layout("Level_Gold", placed, PLAYER_X)


def prefabs():
    out = [(f"Level/Level{n:03d}", layout(n)) for n in LEVELS]
    out.append(("Level/Level_Gold", gold_layout()))
    return out
