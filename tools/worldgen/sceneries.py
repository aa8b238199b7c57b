"""The sceneries the race flow controller picks from: the ground, a backdrop behind the
podium, a row of roadside items beyond the flags and distant scenery on both sides and
behind the podium, in a theme each. The stadium itself (stadium.py) is shared.

Scenery names choose the fog colour by their digits: "Scene1" (a 1, 4 or 5),
"Scene2", "Scene6" and "SceneCity" (none of them) reach every row of the fog table.
Distant things stand far enough out that the fog softens them into the sky.
"""
import math

from nodes import CUBE, CYLINDER, SPHERE, box_from, mesh, row
from stadium import FLAG_X, STAND_X, TIER_DEPTH, TIERS
from world import GROUND_Y, START_Z, WORLD_BACK_Z, WORLD_FRONT_Z

ITEM_SPACING = 28.0
ITEMS_X = FLAG_X + 3.0
ITEMS_FROM_Z = START_Z + 20
FAR_LEFT_X = STAND_X - TIER_DEPTH * TIERS - 22
FAR_RIGHT_X = FLAG_X + 24
FAR_SPACING = 70.0


class Theme:
    """A scenery's colours, its roadside item ((shape, colour, size) of the item's body
    on the ground and of the part on top of it) and its distant feature (a function
    that builds one at a place)."""

    def __init__(self, name, ground, stand, body, top, far):
        self.name, self.ground, self.stand, self.body, self.top = name, ground, stand, body, top
        self.far = far


def hill(parent, name, at, size, colours):
    """A low hill, a wide drum mostly below the ground, with a wood along its top."""
    green, dark = colours
    node = mesh(parent, name, CYLINDER, green, (at[0], -size * 0.2, at[2]),
                (size * 1.6, size * 0.3, size * 1.2))
    mesh(node, "Wood", CUBE, dark, (0, 1.1, 0), (0.5, 0.35, 0.25))


def peak(parent, name, at, size, colours):
    """A mountain: a cube on its edge, half below the ground, with a cap."""
    rock, cap = colours
    node = mesh(parent, name, CUBE, rock, (at[0], 0, at[2]), (size, size, size * 0.8),
                rotation=(0, 0, 45))
    mesh(node, "Cap", CUBE, cap, (0.3, 0.3, 0), (0.42, 0.42, 1.02))


def tower(parent, name, at, size, colours):
    """A tall building with lit window bands, under the sky's ceiling."""
    wall, light = colours
    height = size * (1.5 + (abs(at[2]) * 7 % 10) / 10)
    width = size * 0.45
    mesh(parent, name, CUBE, wall, (at[0], height / 2, at[2]), (width, height, width))
    bands = 4
    row(parent, f"{name}Windows", CUBE, [light] * bands, (at[0], height * 0.15, at[2]),
        (width * 1.02, height * 0.04, width * 1.02), (0, height * 0.22, 0))


def house(parent, name, at, size, colours):
    """A low flat-roofed house with a roof terrace."""
    wall, roof = colours
    node = mesh(parent, name, CUBE, wall, (at[0], size * 0.25, at[2]), (size, size * 0.5,
                                                                         size * 0.7))
    mesh(node, "Roof", CUBE, roof, (0, 0.55, 0), (1.04, 0.1, 1.04))


def pyramid(parent, name, at, size, colours):
    """A stepped golden pyramid with a coin on top."""
    gold, coin = colours
    for k in range(3):
        width = size * (1 - k * 0.3)
        mesh(parent, f"{name}Step{k}", CUBE, gold, (at[0], size * 0.16 * (k + 0.5), at[2]),
             (width, size * 0.16, width))
    mesh(parent, f"{name}Coin", CYLINDER, coin, (at[0], size * 0.64, at[2]),
         (size * 0.3, size * 0.02, size * 0.3), rotation=(90, 0, 0))


THEMES = [
    Theme("Scene1", "#6FBF5A", "#3E64A8", (CYLINDER, "#7A5230", (0.3, 0.8, 0.3)),
          (SPHERE, "#2E8B3A", (1.8, 1.8, 1.8)), (hill, 22.0, ("#5FA84C", "#2E7D32"))),
    Theme("Scene2", "#E6F4F8", "#7FA8C8", (CUBE, "#A8E0F0", (1.4, 1.8, 1.4)),
          (SPHERE, "#FFFFFF", (1.2, 0.4, 1.2)), (peak, 30.0, ("#7F95B0", "#FFFFFF"))),
    Theme("Scene6", "#3A4660", "#22304A", (CUBE, "#2A3550", (2.4, 8.0, 2.4)),
          (CUBE, "#F6C431", (2.5, 0.3, 2.5)), (tower, 14.0, ("#1E2A44", "#FFD75A"))),
    Theme("SceneCity", "#D9C08A", "#B0553A", (CYLINDER, "#9C7A4A", (0.22, 1.5, 0.22)),
          (SPHERE, "#3BA55C", (2.2, 0.5, 2.2)), (house, 9.0, ("#E8D2A8", "#B0553A"))),
]
GOLD_THEME = Theme("GoldScene", "#C9A23A", "#8A6A14", (CYLINDER, "#E0B840", (0.6, 1.5, 0.6)),
                   (CYLINDER, "#FFE680", (1.0, 0.06, 1.0)), (pyramid, 20.0, ("#E0B840",
                                                                             "#FFE680")))


def scenery(parent, theme):
    root = parent.child(theme.name, active=False)
    box_from(root, "Ground", theme.ground, (-140, GROUND_Y - 0.5, WORLD_BACK_Z - 60),
             (120, GROUND_Y - 0.01, WORLD_FRONT_Z + 60))
    box_from(root, "Backdrop", theme.stand, (-14, GROUND_Y, WORLD_BACK_Z + 2),
             (8, GROUND_Y + 6, WORLD_BACK_Z + 3))
    roadside_rows(root.child("Items", position=(ITEMS_X, GROUND_Y, 0)), theme,
                  int((WORLD_FRONT_Z - ITEMS_FROM_Z) // ITEM_SPACING))
    distant(root.child("Distant", position=(0, GROUND_Y, 0)), theme)
    return root


def distant(root, theme):
    """The theme's feature along both sides, a little irregular, and a row behind the
    podium for the intro's first shot, which looks back at it."""
    build, size, colours = theme.far
    places = []
    z, i = WORLD_BACK_Z - 20, 0
    while z < WORLD_FRONT_Z + 40:
        wobble = math.sin(i * 2.3) * size * 0.25
        places.append((FAR_LEFT_X - size * 0.3 + wobble, z))
        places.append((FAR_RIGHT_X + size * 0.3 - wobble, z + FAR_SPACING / 2))
        z, i = z + FAR_SPACING, i + 1
    for k in range(5):
        places.append((-40 + 20 * k + math.sin(k * 1.7) * 4, WORLD_BACK_Z - 30 - 8 * (k % 2)))
    for i, (x, z) in enumerate(places):
        scale = size * (0.8 + 0.4 * ((i * 37) % 10) / 10)
        build(root, f"Far{i}", (round(x, 2), 0, round(z, 2)), round(scale, 2), colours)


def roadside_rows(parent, theme, count):
    """The roadside items, every third one in a row of copies at its own distance out
    from the track: a body on the ground and the part on top of it."""
    shape, colour, size = theme.body
    top_shape, top_colour, top_size = theme.top
    height = size[1] if shape == CUBE else 2 * size[1]
    step = (0, 0, 3 * ITEM_SPACING)
    for k in range(3):
        copies = len(range(k, count, 3))
        z = ITEMS_FROM_Z + ITEM_SPACING * k
        row(parent, f"Items{k}", shape, [colour] * copies, (1.5 * k, height / 2, z), size, step)
        row(parent, f"Tops{k}", top_shape, [top_colour] * copies,
            (1.5 * k, height + top_size[1] / 3, z), top_size, step)
