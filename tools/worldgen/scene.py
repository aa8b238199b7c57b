"""The race scene "Scenes/Race": the 3D world, then the roots of the canvas fragment.

3D roots, in the order their creation steps run (the flow controllers' own execution
orders put the race flow controller before the loader anyway):
  RunnerGameController (allScenes, jinbiScene, Crown), RunnerLoadController
  (PlayerBorn, NPCBorn, and the shop's tile holders found in the canvas fragment),
  CamerasController (CamertaTrans: "Main Camera"), Main Camera, InputController, AdSDK
  (the ad adapter), the five birth points, Track, Sceneries, Podium, Crown.
The 2D part lives in assets/Scenes/RaceCanvas.json ({"objects": [...]}, written by the
UI tool); its roots are appended as they are, so the two tools never edit each other's
objects. Without that file the scene has no canvas.

The sceneries are sceneries.py, the stadium they share stadium.py.
"""
import json
import math
import os

import stadium
from nodes import CUBE, CYLINDER, SPHERE, Node, box_from, mesh, particles
from sceneries import GOLD_THEME, THEMES, scenery
from world import (GROUND_Y, LANE_WIDTH, LANES, NPC_X, PIVOT_Y, PLAYER_X, RANK_POS, START_Z,
                   TRACK_LEFT, TRACK_RIGHT, WORLD_BACK_Z, WORLD_FRONT_Z, FEET_BELOW_PIVOT,
                   MOVER_CENTRE)

CANVAS_FRAGMENT = "Scenes/RaceCanvas.json"
SHOP_HOLDERS = ("SkinScroll", "WingScroll")  # loader fields held by canvas nodes
SKY = "#8ED6FF"
# What lies beyond the fog's end is not drawn at all: the fog has hidden it already.
FAR_CLIP = 200.0
# The sky is a ceiling high over the whole world, in a deep blue (as the ambient light
# shows its underside): overhead it is near and shows its colour, towards the horizon
# it lies ever farther into the fog, so the sky turns into the scenery's fog colour
# there, as a real sky turns pale, with no pass of its own.
SKY_HEIGHT = 40.0
SKY_CEILING = "#4A9CFF"


def build_roots(profile, canvas_roots):
    sceneries = Node("Sceneries")
    scenes = [scenery(sceneries, t) for t in THEMES]
    gold = scenery(sceneries, GOLD_THEME)
    crown = crown_model()
    # Where the race camera puts it at scene start: the start view.
    camera = Node("Main Camera", tag="MainCamera", position=tuple(profile["CamertaPos"]),
                  rotation=tuple(profile["CamertaRot"]))
    camera.comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=FAR_CLIP,
                backgroundColor=SKY)
    born = Node("PlayerBorn", position=(PLAYER_X, PIVOT_Y, START_Z))
    npc_born = [Node(f"NPCBorn{i}", position=(x, PIVOT_Y, START_Z)) for i, x in enumerate(NPC_X)]
    game = Node("RunnerGameController").comp("RunnerGameController", allScenes=scenes,
                                             jinbiScene=gold, Crown=crown)
    holders = _find_named(canvas_roots, SHOP_HOLDERS)
    loader = Node("RunnerLoadController").comp("RunnerLoadController", PlayerBorn=born,
                                               NPCBorn=npc_born, **holders)
    cameras = Node("CamerasController").comp("CamerasController", CamertaTrans=camera)
    inputs = Node("InputController").comp("InputController")
    ads = Node("AdSDK").comp("FaceBookAdCommonTools")
    return [game, loader, cameras, camera, inputs, ads, born] + npc_born + [
        track(), sceneries, stadium.build(), sky(), podium(), crown]


def _find_named(canvas_roots, names):
    """The first canvas node of each name, in hierarchy order, as a stand-in Node whose
    path is the canvas node's path (refs across roots are by path)."""
    found = {}

    def walk(obj, path):
        for name in names:
            if obj.get("name") == name and name not in found:
                found[name] = _PathOnly(path)
        for child in obj.get("children", []):
            walk(child, path + "/" + child["name"])

    for root in canvas_roots:
        walk(root, root["name"])
    return found


class _PathOnly(Node):
    def __init__(self, path):
        super().__init__(path.rsplit("/", 1)[-1])
        self._path = path

    def path(self):
        return self._path


def sky():
    """The ceiling, reaching past the far clip from wherever a camera stands."""
    root = Node("Sky")
    reach = FAR_CLIP + 20
    box_from(root, "Ceiling", SKY_CEILING, (TRACK_LEFT - reach, GROUND_Y + SKY_HEIGHT,
                                            WORLD_BACK_Z - reach),
             (TRACK_RIGHT + reach, GROUND_Y + SKY_HEIGHT + 0.1, WORLD_FRONT_Z + reach))
    return root


def track():
    root = Node("Track", position=(0, GROUND_Y, 0))
    x0, x1 = TRACK_LEFT - 0.3, TRACK_RIGHT + 0.3
    box_from(root, "Surface", "#C8553D", (x0, -0.2, WORLD_BACK_Z + 12), (x1, 0.0, WORLD_FRONT_Z))
    lines = root.child("LaneLines")
    for i in range(len(LANES) + 1):
        x = TRACK_LEFT + LANE_WIDTH * i
        box_from(lines, f"Line{i}", "#FFFFFF", (x - 0.025, 0.0, START_Z - 1), (x + 0.025, 0.004,
                                                                               WORLD_FRONT_Z))
    front = START_Z + MOVER_CENTRE[2] + 0.35
    box_from(root, "StartLine", "#FFFFFF", (TRACK_LEFT, 0.0, front), (TRACK_RIGHT, 0.006,
                                                                       front + 0.12))
    blocks = root.child("StartBlocks")
    for i, x in enumerate(LANES):
        block = blocks.child(f"Block{i}", position=(x, 0, START_Z - 0.45))
        mesh(block, "Rail", CUBE, "#3A3A44", (0, 0.03, -0.1), (0.08, 0.06, 0.7))
        for side, dx in (("L", -0.12), ("R", 0.12)):
            mesh(block, f"Pedal{side}", CUBE, "#E84A4A", (dx, 0.08, 0.1 * (side == "R")),
                 (0.16, 0.14, 0.05), rotation=(-40, 0, 0))
    stadium.lane_numbers(root)
    return root


PODIUM_TOP_Y = 0.2  # the stage the three blocks stand on
PODIUM_COLOURS = ["#F6C431", "#C0C8D0", "#CD7F32"]


def podium():
    """The stage and the three blocks whose tops carry the finishers' feet at the race
    flow controller's podium places, each with its place in big digits on the face the
    podium shot sees, and the confetti that bursts when the winner steps up."""
    root = Node("Podium")
    z = RANK_POS[0][2] + MOVER_CENTRE[2]
    xs = [p[0] for p in RANK_POS]
    x0, x1 = min(xs) - 1.4, max(xs) + 1.4
    box_from(root, "Stage", "#2C3E73", (x0, GROUND_Y, z - 2.0), (x1, PODIUM_TOP_Y, z + 2.0))
    for k in range(4):
        top = PODIUM_TOP_Y - (k + 1) * (PODIUM_TOP_Y - GROUND_Y) / 5
        box_from(root, f"Stair{k}", "#3B4F8C", (x0 + 1.0, GROUND_Y, z + 2.0 + 0.6 * k),
                 (x1 - 1.0, top, z + 2.6 + 0.6 * k))
    for place, (x, y, _), colour in zip(range(1, 4), RANK_POS, PODIUM_COLOURS):
        feet = y - FEET_BELOW_PIVOT
        box_from(root, f"Place{place}", colour, (x - 0.65, PODIUM_TOP_Y, z - 0.65),
                 (x + 0.65, feet, z + 0.65))
        box_from(root, f"Place{place}Rim", "#FFFFFF", (x - 0.68, feet - 0.06, z - 0.68),
                 (x + 0.68, feet, z + 0.68))
        height = min(0.9, (feet - PODIUM_TOP_Y) * 0.7)
        stadium.digit(root, f"Place{place}Number", place, "#1D2B4A",
                      (x, (PODIUM_TOP_Y + feet) / 2, z + 0.67), height)
    box_from(root, "Wall", "#1D2B4A", (x0 - 1.5, GROUND_Y, z - 3.2), (x1 + 1.5, 4.5, z - 2.9))
    box_from(root, "Banner", "#E84A4A", (x0, 2.6, z - 2.89), (x1, 3.6, z - 2.88))
    for i in range(9):
        mesh(root, f"Star{i}", CUBE, "#F6C431", (x0 + 0.6 + (x1 - x0 - 1.2) * i / 8, 3.1,
                                                 z - 2.86), (0.28, 0.28, 0.02), rotation=(0, 0, 45))
    confetti(root, (RANK_POS[0][0], RANK_POS[0][1] + 2.2, RANK_POS[0][2] + 0.5))
    return root


CONFETTI = ["#F6C431", "#E84A4A", "#2F80D8", "#3BB54A", "#FFFFFF", "#D94FA0"]


def confetti(podium_root, over):
    """Hidden bursts of colour over the winner's block, which the podium's celebration
    shows for a moment when the winner is placed."""
    burst = podium_root.child("Confetti", position=over, active=False)
    for i, colour in enumerate(CONFETTI):
        angle = math.radians(60 * i)
        node = burst.child(f"Burst{i}", position=(round(1.8 * math.sin(angle), 3),
                                                  round(0.4 * (i % 2), 3),
                                                  round(0.5 * math.cos(angle), 3)),
                           scale=(1.6, 1.6, 1.6))
        particles(node, colour, rate_over_time=70, lifetime=1.4)
    podium_root.comp("PodiumCelebration", Confetti=burst, winnerPos=list(RANK_POS[0]))


# The crown's meshes sit on a seat pinned to the leader's head bone (the crown's own
# node keeps the placement the ranking checkpoints give it); the seat undoes the
# crown's mirrored scale, so its faces keep their winding.
HEAD_PATH = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head"
CROWN_ON_HEAD = (0, 0.2, 0)  # from the head bone to the crown band's foot


def crown_model():
    """The leader's crown, on its seat."""
    root = Node("Crown", active=False)
    seat = root.child("Seat", scale=(-1, 1, 1))
    seat.comp("PinToNode", path=HEAD_PATH, offset=list(CROWN_ON_HEAD), followRotation=True)
    mesh(seat, "Band", CYLINDER, "#F6C431", (0, 0.07, 0), (0.5, 0.07, 0.5))
    for k in range(5):
        angle = 72 * k
        x, z = 0.2 * math.sin(math.radians(angle)), 0.2 * math.cos(math.radians(angle))
        mesh(seat, f"Point{k}", CUBE, "#F6C431", (round(x, 3), 0.2, round(z, 3)),
             (0.09, 0.16, 0.09), rotation=(0, angle, 45))
    mesh(seat, "Jewel", SPHERE, "#E84A4A", (0, 0.08, 0.25), (0.1, 0.1, 0.05))
    return root


def read_canvas(assets):
    file = os.path.join(assets, CANVAS_FRAGMENT)
    if not os.path.exists(file):
        return []
    with open(file, encoding="utf-8") as f:
        return json.load(f)["objects"]


# Linear fog in the scenery's colour (the race flow controller picks it per race): the
# far end of the track fades into the sky, which is the fog colour at the horizon and
# deepens to the ceiling's blue above it.
FOG = {"fog": True, "fogColor": SKY, "fogStartDistance": SKY_HEIGHT,
       "fogEndDistance": FAR_CLIP - 10}


def build(assets, profile):
    canvas_roots = read_canvas(assets)
    return {"renderSettings": FOG,
            "objects": [r.to_json() for r in build_roots(profile, canvas_roots)] + canvas_roots}
