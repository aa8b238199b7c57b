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

Scenery names choose the fog colour by their digits: "Scene1" (a 1, 4 or 5),
"Scene2", "Scene6" and "SceneCity" (none of them) reach every row of the fog table.
"""
import json
import math
import os

from nodes import CUBE, CYLINDER, SPHERE, Node, box_from, mesh
from world import (GROUND_Y, LANE_WIDTH, LANES, NPC_X, PIVOT_Y, PLAYER_X, RANK_POS, START_Z,
                   TRACK_LEFT, TRACK_RIGHT, WORLD_BACK_Z, WORLD_FRONT_Z, FEET_BELOW_PIVOT,
                   MOVER_CENTRE)

CANVAS_FRAGMENT = "Scenes/RaceCanvas.json"
SHOP_HOLDERS = ("SkinScroll", "WingScroll")  # loader fields held by canvas nodes
SKY = "#8ED6FF"
STAND_LENGTH = 40.0
ITEM_SPACING = 28.0
# The intro's second shot circles the start line out to x 4.3 and z -6; the podium
# shot flies behind the start. Both stay clear of the roadside.
RIGHT_SIDE_X = TRACK_RIGHT + 7.5
LEFT_SIDE_X = TRACK_LEFT - 3.5
SIDE_FROM_Z = START_Z + 6
ITEMS_FROM_Z = START_Z + 20


class Theme:
    """A scenery's colours and its roadside item: (shape, colour, size) of the item's
    body on the ground and of the part on top of it."""

    def __init__(self, name, ground, stand, body, top):
        self.name, self.ground, self.stand, self.body, self.top = name, ground, stand, body, top


THEMES = [
    Theme("Scene1", "#6FBF5A", "#3E64A8", (CYLINDER, "#7A5230", (0.3, 0.8, 0.3)),
          (SPHERE, "#2E8B3A", (1.8, 1.8, 1.8))),
    Theme("Scene2", "#E6F4F8", "#7FA8C8", (CUBE, "#A8E0F0", (1.4, 1.8, 1.4)),
          (SPHERE, "#FFFFFF", (1.2, 0.4, 1.2))),
    Theme("Scene6", "#3A4660", "#22304A", (CUBE, "#2A3550", (2.4, 8.0, 2.4)),
          (CUBE, "#F6C431", (2.5, 0.3, 2.5))),
    Theme("SceneCity", "#D9C08A", "#B0553A", (CYLINDER, "#9C7A4A", (0.22, 1.5, 0.22)),
          (SPHERE, "#3BA55C", (2.2, 0.5, 2.2))),
]
GOLD_THEME = Theme("GoldScene", "#C9A23A", "#8A6A14", (CYLINDER, "#E0B840", (0.6, 1.5, 0.6)),
                   (CYLINDER, "#FFE680", (1.0, 0.06, 1.0)))


def build_roots(profile, canvas_roots):
    sceneries = Node("Sceneries")
    scenes = [scenery(sceneries, t) for t in THEMES]
    gold = scenery(sceneries, GOLD_THEME)
    crown = crown_model()
    # Where the race camera puts it at scene start: the start view.
    camera = Node("Main Camera", tag="MainCamera", position=tuple(profile["CamertaPos"]),
                  rotation=tuple(profile["CamertaRot"]))
    camera.comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=400,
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
        track(), sceneries, podium(), crown]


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
        mesh(blocks, f"Block{i}", CUBE, "#5A5A66", (x, 0.06, START_Z - 0.45), (0.4, 0.12, 0.3),
             rotation=(-20, 0, 0))
    return root


def scenery(parent, theme):
    """Ground, a backdrop behind the podium, grandstands along the left of the track and
    a row of roadside items along the right."""
    root = parent.child(theme.name, active=False)
    box_from(root, "Ground", theme.ground, (-70, GROUND_Y - 0.5, WORLD_BACK_Z),
             (60, GROUND_Y - 0.01, WORLD_FRONT_Z))
    box_from(root, "Backdrop", theme.stand, (-14, GROUND_Y, WORLD_BACK_Z + 2),
             (8, GROUND_Y + 6, WORLD_BACK_Z + 3))
    stands = root.child("Stands", position=(LEFT_SIDE_X, GROUND_Y, 0))
    z, i = SIDE_FROM_Z, 0
    while z < WORLD_FRONT_Z:
        end = min(z + STAND_LENGTH - 1, WORLD_FRONT_Z)
        box_from(stands, f"Lower{i}", theme.stand, (-2.4, 0, z), (0, 0.8, end))
        box_from(stands, f"Upper{i}", theme.stand, (-4.8, 0, z), (-2.4, 1.8, end))
        z, i = z + STAND_LENGTH, i + 1
    items = root.child("Items", position=(RIGHT_SIDE_X, GROUND_Y, 0))
    for i in range(int((WORLD_FRONT_Z - ITEMS_FROM_Z) // ITEM_SPACING)):
        roadside_item(items, f"Item{i}", theme, (1.5 * (i % 3), 0, ITEMS_FROM_Z + ITEM_SPACING * i))
    return root


def roadside_item(parent, name, theme, at):
    shape, colour, size = theme.body
    node = mesh(parent, name, shape, colour, (at[0], size[1] / 2 if shape == CUBE else size[1],
                                              at[2]), size)
    top_shape, top_colour, top_size = theme.top
    height = size[1] if shape == CUBE else 2 * size[1]
    # The top is a child: its placement is in the body's scaled space.
    mesh(node, "Top", top_shape, top_colour, (0, (height / 2 + top_size[1] / 3) / size[1], 0),
         tuple(t / s for t, s in zip(top_size, size)))


PODIUM_TOP_Y = 0.2  # the stage the three blocks stand on
PODIUM_COLOURS = ["#F6C431", "#C0C8D0", "#CD7F32"]


def podium():
    """The stage and the three blocks whose tops carry the finishers' feet at the race
    flow controller's podium places."""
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
        for k in range(place):
            mesh(root, f"Place{place}Mark{k}", CUBE, "#FFFFFF",
                 (x + 0.18 * (k - (place - 1) / 2), (PODIUM_TOP_Y + feet) / 2, z + 0.66),
                 (0.1, 0.3, 0.01))
    box_from(root, "Wall", "#1D2B4A", (x0 - 1.5, GROUND_Y, z - 3.2), (x1 + 1.5, 4.5, z - 2.9))
    box_from(root, "Banner", "#E84A4A", (x0, 2.6, z - 2.89), (x1, 3.6, z - 2.88))
    return root


def crown_model():
    """The leader's crown; the ranking checkpoints seat it above the leader's head."""
    root = Node("Crown", active=False)
    mesh(root, "Band", CYLINDER, "#F6C431", (0, 0.12, 0), (0.5, 0.12, 0.5))
    for k in range(5):
        angle = 72 * k
        x, z = 0.22 * math.sin(math.radians(angle)), 0.22 * math.cos(math.radians(angle))
        mesh(root, f"Point{k}", CUBE, "#F6C431", (round(x, 3), 0.32, round(z, 3)),
             (0.09, 0.18, 0.09), rotation=(0, angle, 45))
    mesh(root, "Jewel", SPHERE, "#E84A4A", (0, 0.14, 0.25), (0.1, 0.1, 0.05))
    return root


def read_canvas(assets):
    file = os.path.join(assets, CANVAS_FRAGMENT)
    if not os.path.exists(file):
        return []
    with open(file, encoding="utf-8") as f:
        return json.load(f)["objects"]


# Linear fog in the scenery's colour (the race flow controller picks it per race): the
# far end of the track fades into the sky, which is the fog colour when fog is on.
FOG = {"fog": True, "fogColor": SKY, "fogStartDistance": 40.0, "fogEndDistance": 220.0}


def build(assets, profile):
    canvas_roots = read_canvas(assets)
    return {"renderSettings": FOG,
            "objects": [r.to_json() for r in build_roots(profile, canvas_roots)] + canvas_roots}
