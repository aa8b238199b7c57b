"""Runner models "Player/Player0".."Player12" and wings "Wing/Wing1".."Wing5".

A runner model, as the loader and the runner code find it:
- the root: the character mover (tag "PlayerBody": the one collider of a runner, so
  that hurdles, checkpoints and the finish count it once as a runner ("Player") and
  gold counts it as a picker ("Body")), PlayerController and Effect;
- child 0 "Player": the model, feet at the ground, with the Animator and the skinned
  body; its skeleton "Bip001/..." carries the neck at WingPath (with exactly three
  children of its own: the head and the two clavicles) and the primitive meshes of
  the skin; the body lists the skeleton's nodes as its bones, so neither those meshes
  nor a worn wing grow capsules; a disabled close-up camera beside the skeleton;
- child 1 "Effect": the seven effect objects at the paths the Effect fields name;
- child 2 "NamePoint": the name label's anchor above the head. The renderer draws the
  shadow under the skinned body, so the model carries none.
Skins share the skeleton and differ in colours (those of the shop icons), build and
head wear. Sizes are metres at the model's scale; the model faces +z.
"""
from anim import CALF, FOREARM, HEAD, HIP_HEIGHT, PELVIS, RUNNER, SPINE, THIGH
from nodes import CAPSULE, CUBE, CYLINDER, SPHERE, Asset, Node, mesh, particles
from palette import SKIN_COLOURS, WING_COLOURS
from rotation import from_euler, inverse, rotate, to_euler
from stadium import CLOSE_UP_SIDE
from world import FEET_BELOW_PIVOT, MOVER_CENTRE, MOVER_HEIGHT, MOVER_RADIUS

WING_POS = (0.085, 0.1, 0)  # the wing's placement under the neck (the loader's and the shop's)
WING_ROTATE = (-98, 90, 0)
EFFECT_PATHS = {
    "Effect_DIMIAN": "Effect/FX_Dimian_kuai (1)",
    "Effect_kuaiPao": "Effect/FX_kuaiPao_kuai (1)",
    "Effect_manPao": "Effect/FX_manPao",
    "Effect_xuli": "Effect/FX_xuli",
    "Effect_suduxian": "Effect/suduxian",
    "Effect_Xuanzhuan": "Effect/Xuanzhuan",
    "Effect_Luodi": "Effect/FX_LuoDi",
}
FLAG_COUNT = 6  # the flag pictures "Flag/Flag0".."Flag5"

TONES = ["#F1C27D", "#E0AC69", "#C68642", "#8D5524", "#FFDBAC"]
# Per skin: head wear, shoulder build, bone (limb) radius, head size, shoes.
BUILDS = [
    ("short", 1.00, 0.060, 0.26, "#FFFFFF"), ("mohawk", 1.05, 0.065, 0.26, "#1B1B28"),
    ("cap", 0.95, 0.055, 0.25, "#F6C431"), ("spikes", 1.10, 0.070, 0.27, "#3BB54A"),
    ("afro", 1.00, 0.060, 0.25, "#6A1B9A"), ("ponytail", 0.90, 0.055, 0.25, "#FFFFFF"),
    ("helmet", 1.15, 0.075, 0.27, "#E84A4A"), ("ears", 0.90, 0.050, 0.24, "#D94FA0"),
    ("pigtails", 0.92, 0.055, 0.25, "#1D2B4A"), ("hat", 1.10, 0.070, 0.27, "#8B5A2B"),
    ("robot", 1.20, 0.080, 0.28, "#7D8794"), ("mask", 1.00, 0.060, 0.26, "#1B1B28"),
    ("chef", 1.05, 0.065, 0.26, "#2F80D8"),
]
SKIN_COUNT = len(SKIN_COLOURS)
WING_COUNT = len(WING_COLOURS)  # Wing1..WING_COUNT; 0 is no wing
DARK = "#2B2118"
LABEL_ABOVE_HEAD = 0.45  # head bone to the label's middle: clear of hair and hats


def runner(index):
    shirt, shorts = SKIN_COLOURS[index]
    wear, build, limb, head_size, shoes = BUILDS[index]
    tone = TONES[index % len(TONES)]
    root = Node(f"Player{index}", tag="PlayerBody")
    model = root.child("Player", position=(0, -FEET_BELOW_PIVOT, MOVER_CENTRE[2]))
    bip = skeleton(model, build)
    bones = list(bip.walk())[1:]  # before anything dresses or hangs on the skeleton
    dress(model, shirt, shorts, tone, shoes, build, head_size)
    head_wear(model.find(HEAD), wear, shorts, head_size)
    model.comp("Animator", controller=Asset(RUNNER))
    model.comp("SkinnedMeshRenderer", rootBone=bip, bones=bones, boneRadius=limb, color=tone)
    # Ahead of the runner over its lane, looking down and back at it during a flight:
    # the next lane stays beside it on the screen, and a runner far behind in it shows
    # above the flight, never behind it (from straight ahead alone, far runners close
    # in on the middle); far enough that the dive (body level at 1.5, arms reaching
    # ahead) and the arms raised on the run-out stay whole and clear of the HUD's top.
    camera = model.child("CloseUpCamera", position=(CLOSE_UP_SIDE, 3.6, 3.9),
                         rotation=(30, 180, 0))
    camera.comp("Camera", enabled=False, depth=1, fieldOfView=55)

    effects = effect_objects(root.child("Effect"))
    # The name label's anchor rides above the head bone, so a jump lifts the label too.
    label = root.child("NamePoint", position=(0, 1.0, MOVER_CENTRE[2]))
    label.comp("PinToNode", path="Player/" + HEAD, offset=[0, LABEL_ABOVE_HEAD, 0])
    trails = [hand_trail(model.find(FOREARM[s] + f"/Bip001 {s} Hand"), f"Trail_{s}", shirt)
              for s in "LR"]

    root.comp("CharacterController", center=list(MOVER_CENTRE), radius=MOVER_RADIUS,
              height=MOVER_HEIGHT)
    root.comp("PlayerController", playerAnimator=model,
              Nationality=Asset(f"Flag/Flag{index % FLAG_COUNT}"))
    root.comp("Effect", TrailList_Hand=trails, **effects)
    return root


def skeleton(model, build):
    bip = model.child("Bip001", position=(0, HIP_HEIGHT, 0))
    pelvis = bip.child("Bip001 Pelvis")
    neck = pelvis.child("Bip001 Spine", position=(0, 0.1, 0)).child(
        "Bip001 Spine1", position=(0, 0.2, 0)).child("Bip001 Neck", position=(0, 0.22, 0))
    neck.child("Bip001 Head", position=(0, 0.08, 0))
    for side, sign in (("L", -1), ("R", 1)):
        clavicle = neck.child(f"Bip001 {side} Clavicle", position=(sign * 0.05, -0.03, 0))
        clavicle.child(f"Bip001 {side} UpperArm", position=(sign * 0.14 * build, 0, 0)).child(
            f"Bip001 {side} Forearm", position=(0, -0.27, 0)).child(
            f"Bip001 {side} Hand", position=(0, -0.24, 0))
        pelvis.child(f"Bip001 {side} Thigh", position=(sign * 0.1, -0.04, 0)).child(
            f"Bip001 {side} Calf", position=(0, -0.45, 0)).child(
            f"Bip001 {side} Foot", position=(0, -0.43, 0))
    return bip


def dress(model, shirt, shorts, tone, shoes, build, head_size):
    mesh(model.find(SPINE), "Singlet", CUBE, shirt, (0, 0.2, 0), (0.34 * build, 0.46, 0.2))
    mesh(model.find(PELVIS), "Shorts", CUBE, shorts, (0, -0.05, 0), (0.31 * build, 0.2, 0.21))
    head = model.find(HEAD)
    mesh(head, "HeadMesh", SPHERE, tone, (0, head_size / 2 - 0.02, 0.01), (head_size,) * 3)
    for side in "LR":
        mesh(model.find(CALF[side] + f"/Bip001 {side} Foot"), "Shoe", CUBE, shoes,
             (0, -0.015, 0.05), (0.1, 0.07, 0.25))
        mesh(model.find(THIGH[side]), "ShortsLeg", CUBE, shorts, (0, -0.09, 0),
             (0.15, 0.16, 0.17))


def head_wear(head, wear, colour, size):
    """Hair or a hat on the head bone; the head's middle is size / 2 above the bone."""
    for name, shape, paint, position, scale, rotation in HEAD_WEAR[wear](size):
        mesh(head, name, shape, colour if paint == ACCENT else paint, position, scale, rotation)


ACCENT = "accent"  # the skin's second colour (its shorts)


def _part(name, shape, colour, position, scale, rotation=(0, 0, 0)):
    return (name, shape, colour, position, scale, rotation)


def _hair(s, colour=DARK):
    return _part("Hair", SPHERE, colour, (0, s - 0.07, -0.01), (s + 0.02, s * 0.6, s + 0.02))


def _band(s):
    return _part("Headband", CYLINDER, ACCENT, (0, s / 2 + 0.03, 0.01),
                 (s + 0.015, 0.022, s + 0.015))


def _pair(name, shape, colour, xs, y, z, scale, tilt=0):
    """Two parts mirrored across the head, tilted outwards by `tilt` degrees."""
    return [_part(f"{name}{i}", shape, colour, (x, y, z), scale, (0, 0, -tilt if x > 0 else tilt))
            for i, x in enumerate(xs)]


# Parts of each head wear, (name, shape, colour or ACCENT, position, scale,
# rotation), for a head of size s.
HEAD_WEAR = {
    "short": lambda s: [_hair(s), _band(s)],
    "mohawk": lambda s: [_part("Hair", CUBE, ACCENT, (0, s - 0.02, -0.01), (0.05, 0.12, s * 0.9)),
                         _band(s)],
    "cap": lambda s: [_part("Cap", SPHERE, ACCENT, (0, s - 0.08, 0),
                            (s + 0.03, s * 0.55, s + 0.03)),
                      _part("Brim", CUBE, ACCENT, (0, s - 0.09, s / 2 + 0.05), (0.2, 0.02, 0.14))],
    "spikes": lambda s: [_part(f"Spike{i}", CUBE, DARK, (0.05 * (i - 1), s - 0.02, -0.01),
                               (0.04, 0.12, 0.04), (0, 0, 30 * (1 - i))) for i in range(3)]
    + [_band(s)],
    "afro": lambda s: [_part("Hair", SPHERE, DARK, (0, s - 0.06, -0.03), (s * 1.45,) * 3),
                       _band(s)],
    "ponytail": lambda s: [_hair(s, "#E0A030"),
                           _part("Tail", CAPSULE, "#E0A030", (0, s - 0.16, -s / 2 - 0.06),
                                 (0.07, 0.1, 0.07), (35, 0, 0)), _band(s)],
    "helmet": lambda s: [_part("Helmet", SPHERE, ACCENT, (0, s - 0.08, 0),
                               (s + 0.05, s * 0.8, s + 0.06)),
                         _part("Visor", CUBE, "#1B1B28CC", (0, s / 2 - 0.02, s / 2 + 0.01),
                               (s * 0.8, 0.07, 0.03))],
    "ears": lambda s: _pair("Ear", CAPSULE, "#FFFFFF", (-0.06, 0.06), s + 0.08, 0,
                            (0.06, 0.09, 0.03), 12) + [_band(s)],
    "pigtails": lambda s: _pair("Pigtail", SPHERE, DARK, (-s / 2 - 0.04, s / 2 + 0.04),
                                s / 2 - 0.02, -0.03, (0.1, 0.1, 0.1)) + [_hair(s), _band(s)],
    "hat": lambda s: [_part("HatBrim", CYLINDER, "#6B4423", (0, s - 0.05, 0), (0.46, 0.01, 0.46)),
                      _part("HatCrown", CYLINDER, "#6B4423", (0, s + 0.02, 0), (0.22, 0.07, 0.22))],
    "robot": lambda s: [_part("Box", CUBE, "#B8C2CC", (0, s / 2 - 0.02, 0.01), (s + 0.02,) * 3),
                        _part("Eyes", CUBE, "#6EC6FF", (0, s / 2, s / 2 + 0.02),
                              (s * 0.7, 0.05, 0.02)),
                        _part("Antenna", CYLINDER, "#B8C2CC", (0, s + 0.08, 0), (0.02, 0.08, 0.02)),
                        _part("AntennaTip", SPHERE, ACCENT, (0, s + 0.17, 0), (0.05, 0.05, 0.05))],
    "mask": lambda s: [_part("Hood", SPHERE, "#1B1B28", (0, s / 2 - 0.01, -0.01), (s + 0.02,) * 3),
                       _part("Slit", CUBE, "#F1C27D", (0, s / 2, s / 2 + 0.005),
                             (s * 0.75, 0.05, 0.02)),
                       _part("Band", CYLINDER, ACCENT, (0, s / 2 + 0.04, 0),
                             (s + 0.04, 0.02, s + 0.04))],
    "chef": lambda s: [_part("ChefHat", CYLINDER, "#FFFFFF", (0, s + 0.05, 0),
                             (s * 0.8, 0.1, s * 0.8)),
                       _part("Puff", SPHERE, "#FFFFFF", (0, s + 0.16, 0), (s, s * 0.6, s))],
}


def hand_trail(hand, name, colour):
    return particles(hand.child(name, active=False), colour + "AA", rate_over_distance=15,
                     lifetime=0.3)


# (x, y, length) of each speed line, from the runner's middle; they trail behind it.
SPEED_LINES = [(-0.4, 0.35, 0.9), (0.42, 0.15, 1.1), (-0.45, -0.2, 1.0), (0.38, -0.45, 0.8),
               (0.1, 0.62, 0.7)]


def effect_objects(effect):
    """The seven effect objects, by the Effect field that holds each."""
    feet = -FEET_BELOW_PIVOT + 0.05
    body = MOVER_CENTRE[2]
    dust = effect.child("FX_Dimian_kuai (1)", position=(0, feet, body - 0.2))
    fine = particles(dust.child("Dust"), "#D8C8A8AA", lifetime=0.6)
    particles(fine.child("DustFine"), "#F0E8D8AA", lifetime=0.4)

    particles(effect.child("FX_kuaiPao_kuai (1)", position=(0, 0, body), active=False),
              "#BFE9FFAA", rate_over_time=30, lifetime=0.25)
    particles(effect.child("FX_manPao", position=(0, feet, body - 0.15), active=False),
              "#E8DCC8AA", rate_over_distance=2, lifetime=0.4)

    charge = particles(effect.child("FX_xuli", position=(0, feet, body), active=False),
                       "#FFE680CC", rate_over_time=40, lifetime=0.5)
    mesh(charge, "Ring", CYLINDER, "#FFD54066", (0, 0.01, 0), (0.9, 0.01, 0.9))
    lines = particles(effect.child("suduxian", position=(0, 0, body), active=False),
                      "#FFFFFFAA", rate_over_time=25, lifetime=0.2)
    # Thin streaks trailing beside and above the runner; a solid pane read as a ghost.
    for i, (x, y, length) in enumerate(SPEED_LINES):
        mesh(lines, "Line%d" % i, CUBE, "#FFFFFFB0", (x, y, -0.45 - length / 2),
             (0.025, 0.025, length))

    spin = effect.child("Xuanzhuan", position=(0, -0.1, body), active=False)
    mesh(spin, "Spin", CYLINDER, "#FFFFFF99", (0, 0, 0), (1.2, 0.06, 1.2), rotation=(0, 0, 90))
    particles(spin, "#FFFFFFAA", rate_over_time=20, lifetime=0.3)

    particles(effect.child("FX_LuoDi", position=(0, feet, body), active=False), "#E8DCC8CC",
              rate_over_time=60, lifetime=0.4)
    return {field: effect.parent.find(path) for field, path in EFFECT_PATHS.items()}


def _frame_on_back():
    """Placement of a node under a wing's root that undoes the wing's turn under the
    neck and sits on the upper back, so that a wing is built in the model's axes
    (x right, y up, z forward) around the middle of the shoulder blades."""
    turn = from_euler(WING_ROTATE)
    back = (-WING_POS[0], -0.16 - WING_POS[1], -0.14)  # from the wing's root, model axes
    return rotate(inverse(turn), back), to_euler(inverse(turn))


def wing(index):
    colour = WING_COLOURS[index - 1]
    root = Node(f"Wing{index}")
    position, rotation = _frame_on_back()
    frame = root.child("Frame", position=tuple(round(v, 4) for v in position),
                       rotation=tuple(round(v, 3) for v in rotation))
    for side, sign in (("L", -1), ("R", 1)):
        half = frame.child(f"Wing{side}", rotation=(0, sign * 25, 0))  # swept back
        for i, (x, y, w, h, tilt) in enumerate(WING_SHAPES[index - 1]):
            mesh(half, f"Part{i}", CUBE if index == 3 else SPHERE,
                 colour if i else _shade(colour), (sign * x, y, -0.02), (w, h, 0.035),
                 rotation=(0, 0, sign * tilt))
    return root


# (x, y, width, height, tilt) of each part of one half, from the spine outwards.
WING_SHAPES = [
    [(0.12, 0.05, 0.18, 0.14, 10), (0.28, 0.12, 0.32, 0.14, 22), (0.42, 0.2, 0.36, 0.12, 32),
     (0.36, 0.0, 0.34, 0.12, 8)],  # feathers
    [(0.1, 0.04, 0.12, 0.12, 0), (0.26, 0.14, 0.34, 0.28, 30), (0.22, -0.14, 0.24, 0.2, -25)],
    [(0.12, 0.05, 0.14, 0.1, 0), (0.3, 0.14, 0.42, 0.06, 25), (0.3, 0.02, 0.4, 0.05, 8),
     (0.28, -0.1, 0.34, 0.05, -10)],  # blades
    [(0.1, 0.06, 0.14, 0.12, 0), (0.3, 0.16, 0.44, 0.06, 35), (0.3, 0.02, 0.36, 0.3, 12)],
    [(0.1, 0.05, 0.1, 0.1, 0), (0.22, 0.16, 0.28, 0.1, 40), (0.24, -0.06, 0.26, 0.08, -30),
     (0.32, 0.26, 0.2, 0.07, 55)],
]


def _shade(colour):
    """A darker shade of an "#RRGGBB" colour, for the part at a wing's root."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (r * 3 // 4, g * 3 // 4, b * 3 // 4)


def prefabs():
    out = [(f"Player/Player{i}", runner(i)) for i in range(SKIN_COUNT)]
    out += [(f"Wing/Wing{i}", wing(i)) for i in range(1, WING_COUNT + 1)]
    return out
