"""The shipped tuning profile, assets/PlayerInfo.json: read for the numbers the world
is built around, and rewritten only in the camera values this tool owns, keeping the
file's key order and layout."""
import json
from collections import OrderedDict

FILE = "PlayerInfo.json"
# engine/core/Time.h: the physics step the profile's speeds are tuned for.
FIXED_STEP = 0.02


def load(assets):
    with open(f"{assets}/{FILE}", encoding="utf-8") as f:
        return json.load(f, object_pairs_hook=OrderedDict)


def _number(value):
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return json.dumps(value)


def render(profile):
    lines = []
    for key, value in profile.items():
        text = ("[" + ", ".join(_number(v) for v in value) + "]" if isinstance(value, list)
                else _number(value))
        lines.append(f"  {json.dumps(key)}: {text}")
    return "{\n" + ",\n".join(lines) + "\n}\n"


def with_camera(profile, camera_values):
    """A copy of the profile with the given camera keys replaced (in place of order)."""
    patched = OrderedDict(profile)
    for key, value in camera_values.items():
        assert key in patched, key
        patched[key] = value
    return patched
