"""Where things stand in the race world, shared by every asset of this tool.

World units, left-handed, y up; runners run along +z. The start line, the lanes and
the ground height were chosen with the tuning profile's start view: the player's
runner stands 4 units in front of CamertaPos on its view axis, the NPC lanes lie on
the far side of it (so no NPC comes between the follow camera and the player), and
the podium places of the race flow controller lie on the track's axis behind the
start, where the intro's first shot looks.
"""

GROUND_Y = -2.0  # top of the ground and of the running track

# A runner's root is its mover's pivot: the capsule (centre (0, -0.24, 0.2), radius
# 0.17, height 1.63, as the runner models carry it) reaches down to the feet.
MOVER_CENTRE = (0, -0.24, 0.2)
MOVER_RADIUS = 0.17
MOVER_HEIGHT = 1.63
FEET_BELOW_PIVOT = 1.05
PIVOT_Y = GROUND_Y + FEET_BELOW_PIVOT
# The mover's reach along z, from its pivot: what touches a volume first and last.
BODY_BACK = MOVER_CENTRE[2] - MOVER_RADIUS
BODY_FRONT = MOVER_CENTRE[2] + MOVER_RADIUS
MODEL_HEIGHT = 1.82  # feet to the top of the head

START_Z = -12.2  # runners' pivots at the start
LANE_WIDTH = 1.1
PLAYER_X = -3.25
NPC_X = [PLAYER_X - LANE_WIDTH * (i + 1) for i in range(4)]
LANES = [PLAYER_X] + NPC_X
TRACK_LEFT = min(LANES) - LANE_WIDTH / 2
TRACK_RIGHT = max(LANES) + LANE_WIDTH / 2
TRACK_CENTRE_X = (TRACK_LEFT + TRACK_RIGHT) / 2

# RunnerGameController's podium places (runner pivots), by finishing place.
RANK_POS = [(-2.77, 2.0, -33.0), (-1.341, 1.768943, -33.0), (-4.58, 1.538, -33.0)]

# Where the ground and the track end: behind the podium, and past the longest
# layout's finish with room for the roll-out.
WORLD_BACK_Z = -45.0
WORLD_FRONT_Z = 280.0


def lane_span(margin=0.0):
    """x range that covers every lane, widened by `margin` on each side."""
    return (TRACK_LEFT - margin, TRACK_RIGHT + margin)


def body_centre(pivot):
    """The middle of a runner's body for a pivot (x, y, z)."""
    x, y, z = pivot
    return (x, y - FEET_BELOW_PIVOT + MODEL_HEIGHT / 2, z + MOVER_CENTRE[2])


def r3(values, places=3):
    """A vector rounded for writing; -0.0 written as 0."""
    return [round(v, places) + 0.0 for v in values]
