"""The race camera's shots that this tool derives from the world, written into the
shipped tuning profile. Only these keys change; the others keep their authored values:

- CamertaRot: the follow position is the start view moved by (0.5, 0, -2). That is a
  pull-back along the view axis when the camera looks along atan2(-0.5, 2) = -14.04
  degrees of yaw, so the start view and the follow frame the player's runner alike,
  and the track ahead stays in view. The authored 57.1 looks across the track: on a
  portrait screen the follow would show under 4 units of track ahead. Pitch and roll
  are kept.
- SecondVec, SecondVecTarget: the second intro shot turns from StarRota to
  SecondRotaTarget (both kept); its two ends sit on the rays through the middle of
  the start line at those angles, at their authored heights, so that it circles the
  runners from the front.
- Podium_FirstPos, Podium_FirstPosTargetPos: the podium shot turns from
  Podium_FirstRota to Podium_FirstPosTargetRota (kept); its ends sit in front of the
  podium places at those yaws, 11 and 9 units away, at their authored heights. The
  authored ones look at x 12..20, where the race flow controller's places are not.
"""
import math

from world import LANES, PIVOT_Y, RANK_POS, START_Z, body_centre, r3

FOLLOW_SHIFT = (0.5, 0, -2)
PODIUM_DISTANCES = (11.0, 9.0)


def _yaw_of(offset):
    return math.degrees(math.atan2(offset[0], offset[2]))


def _on_ray(target, angles, height):
    """Where a camera at `angles` and `height` sees `target` straight ahead."""
    pitch, yaw = math.radians(angles[0]), math.radians(angles[1])
    across = (height - target[1]) / math.tan(pitch)
    return (target[0] - across * math.sin(yaw), height, target[2] - across * math.cos(yaw))


def _facing(target, yaw_degrees, distance, height):
    """A camera position `distance` in front of `target` along a yaw, at `height`."""
    yaw = math.radians(yaw_degrees)
    return (target[0] - distance * math.sin(yaw), height, target[2] - distance * math.cos(yaw))


def start_line_middle():
    return body_centre((sum(LANES) / len(LANES), PIVOT_Y, START_Z))


def podium_middle():
    places = [body_centre(p) for p in RANK_POS]
    return tuple(sum(p[i] for p in places) / len(places) for i in range(3))


def shots(profile):
    """The camera keys this tool writes, computed from the profile's other values."""
    pitch, _, roll = profile["CamertaRot"]
    rot = [pitch, round(_yaw_of((-FOLLOW_SHIFT[0], 0, -FOLLOW_SHIFT[2])), 3), roll]
    line = start_line_middle()
    podium = podium_middle()
    first, last = PODIUM_DISTANCES
    return {
        "CamertaRot": rot,
        "SecondVec": r3(_on_ray(line, profile["StarRota"], profile["SecondVec"][1])),
        "SecondVecTarget": r3(_on_ray(line, profile["SecondRotaTarget"],
                                      profile["SecondVecTarget"][1])),
        "Podium_FirstPos": r3(_facing(podium, profile["Podium_FirstRota"][1], first,
                                      profile["Podium_FirstPos"][1])),
        "Podium_FirstPosTargetPos": r3(_facing(podium, profile["Podium_FirstPosTargetRota"][1],
                                               last, profile["Podium_FirstPosTargetPos"][1])),
    }
