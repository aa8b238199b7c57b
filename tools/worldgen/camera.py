"""The race camera's shots that this tool derives from the world, written into the
shipped tuning profile. Only these keys change; the others keep their authored values:

- CamertaRot: the follow position is the start view moved by (0.5, 0, -2). That is a
  pull-back along the view axis when the camera looks along atan2(-0.5, 2) = -14.04
  degrees of yaw, so the start view and the follow frame the player's runner alike,
  and the track ahead stays in view. The authored 57.1 looks across the track: on a
  portrait screen the follow would show under 4 units of track ahead. Pitch and roll
  are kept.
- SecondVec, SecondVecTarget: the second intro shot turns from StarRota to
  SecondRotaTarget (both kept) while it moves; its two ends face the start line at
  those yaws, 13 and 11 units in front of the point midway between the player's lane
  and the middle of the line, at their authored heights, so that it circles the five
  runners from the front. The authored ones look away from the start line.
- Podium_FirstPos, Podium_FirstPosTargetPos: the podium shot turns from
  Podium_FirstRota to Podium_FirstPosTargetRota (kept); its ends face the middle of
  the podium places at those yaws, 11 and 9 units away, at their authored heights.
  The authored ones look at x 12..20, where the race flow controller's places are not.
"""
import math

from world import LANES, PIVOT_Y, PLAYER_X, RANK_POS, START_Z, body_centre, r3

FOLLOW_SHIFT = (0.5, 0, -2)
INTRO_DISTANCES = (13.0, 11.0)
PODIUM_DISTANCES = (11.0, 9.0)


def _yaw_of(offset):
    return math.degrees(math.atan2(offset[0], offset[2]))


def _facing(target, angles, distance, authored):
    """A camera position `distance` (horizontally) in front of `target` for a camera
    at `angles`, at the height of the authored position."""
    yaw = math.radians(angles[1])
    return r3((target[0] - distance * math.sin(yaw), authored[1],
               target[2] - distance * math.cos(yaw)))


def start_line_target():
    middle = sum(LANES) / len(LANES)
    return body_centre(((middle + PLAYER_X) / 2, PIVOT_Y, START_Z))


def podium_middle():
    places = [body_centre(p) for p in RANK_POS]
    return tuple(sum(p[i] for p in places) / len(places) for i in range(3))


def shots(profile):
    """The camera keys this tool writes, computed from the profile's other values."""
    pitch, _, roll = profile["CamertaRot"]
    rot = [pitch, round(_yaw_of((-FOLLOW_SHIFT[0], 0, -FOLLOW_SHIFT[2])), 3), roll]
    line, podium = start_line_target(), podium_middle()
    return {
        "CamertaRot": rot,
        "SecondVec": _facing(line, profile["StarRota"], INTRO_DISTANCES[0],
                             profile["SecondVec"]),
        "SecondVecTarget": _facing(line, profile["SecondRotaTarget"], INTRO_DISTANCES[1],
                                   profile["SecondVecTarget"]),
        "Podium_FirstPos": _facing(podium, profile["Podium_FirstRota"], PODIUM_DISTANCES[0],
                                   profile["Podium_FirstPos"]),
        "Podium_FirstPosTargetPos": _facing(podium, profile["Podium_FirstPosTargetRota"],
                                            PODIUM_DISTANCES[1],
                                            profile["Podium_FirstPosTargetPos"]),
    }
