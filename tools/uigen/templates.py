"""Prefab templates and the jump tip's animator controller."""
from canvas import fly_coin, tile

# The tip grows in, and shrinks away on the way out; scale only, so the tip keeps the
# place the scene gives it.
TIP_IN = "JumpTextrueInAnimation"
TIP_OUT = "JumpTextrueOutAnimation"


def prefabs():
    """(resource path, root Node) of every template the game instantiates."""
    return [
        ("Scroll/PlayerSlot", tile("PlayerSlot", "PlayerSprite/Player0")),
        ("Scroll/WingSlot", tile("WingSlot", "WingSprite/Wing1")),
        ("Daoju/FlyCoin", fly_coin()),
    ]


def _scale_clip(name, length, keys):
    return {"name": name, "length": length,
            "curves": [{"path": "", "property": "localScale",
                        "keys": [{"time": t, "value": [s, s, 1]} for t, s in keys]}]}


def jump_tip_controller():
    return {
        "layerName": "Base Layer",
        "defaultState": "Idle",
        "clips": [
            _scale_clip("JumpTextrueIdle", 0.1, [(0, 1)]),
            _scale_clip(TIP_IN, 0.25, [(0, 0.4), (0.15, 1.15), (0.25, 1)]),
            _scale_clip(TIP_OUT, 0.3, [(0, 1), (0.1, 1.1), (0.3, 0)]),
        ],
        "states": [
            {"name": "Idle", "clip": "JumpTextrueIdle", "loop": True},
            {"name": TIP_IN, "clip": TIP_IN},
            {"name": TIP_OUT, "clip": TIP_OUT},
        ],
    }
