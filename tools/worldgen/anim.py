"""Animator controllers: the runners' ("Anim/Runner") and the hurdles' ("Anim/Hurdle").

Runner clips pose the skeleton below the model node ("Bip001/..."). Every clip keys
the same set of bone values, so that no clip leaves a bone where another one put it.
Jump clips last JUMP_LENGTH seconds and return to "run" at exit time 1: the landing
(normalized time 0.6 x length) comes well before that, and the airborne windows the
hurdle groups are checked against (grading.py) follow from this length.
"""
RUNNER = "Anim/Runner"
HURDLE = "Anim/Hurdle"
JUMP_LENGTH = 1.0
JUMP_EXIT_TIME = 1.0
ORDINARY_JUMPS = ["Jmp", "Jmp_A", "Jmp_B", "Jmp_C"]

BIP = "Bip001"
PELVIS = BIP + "/Bip001 Pelvis"
SPINE = PELVIS + "/Bip001 Spine"
SPINE1 = SPINE + "/Bip001 Spine1"
NECK = SPINE1 + "/Bip001 Neck"
HEAD = NECK + "/Bip001 Head"
UPPER_ARM = {s: f"{NECK}/Bip001 {s} Clavicle/Bip001 {s} UpperArm" for s in "LR"}
FOREARM = {s: f"{UPPER_ARM[s]}/Bip001 {s} Forearm" for s in "LR"}
THIGH = {s: f"{PELVIS}/Bip001 {s} Thigh" for s in "LR"}
CALF = {s: f"{THIGH[s]}/Bip001 {s} Calf" for s in "LR"}
HIP_HEIGHT = 0.97  # Bip001 above the model's feet

# Bone angles are about x (swing: negative brings a hanging limb forward) and z
# (spread). A pose is {bone: (x, z)} plus the pelvis lift and pitch.
ROTATED = [SPINE, HEAD, UPPER_ARM["L"], UPPER_ARM["R"], FOREARM["L"], FOREARM["R"],
           THIGH["L"], THIGH["R"], CALF["L"], CALF["R"]]


def pose(lift=0.0, pitch=0.0, spine=8, head=0, arms=((0, 0), (0, 0)), elbows=(-20, -20),
         thighs=(0, 0), knees=(5, 5)):
    """arms: ((x, z) left, (x, z) right); the others (left, right) about x."""
    (alx, alz), (arx, arz) = arms
    return {
        "lift": lift, "pitch": pitch,
        SPINE: (spine, 0), HEAD: (head, 0),
        UPPER_ARM["L"]: (alx, -8 + alz), UPPER_ARM["R"]: (arx, 8 - arz),
        FOREARM["L"]: (elbows[0], 0), FOREARM["R"]: (elbows[1], 0),
        THIGH["L"]: (thighs[0], 0), THIGH["R"]: (thighs[1], 0),
        CALF["L"]: (knees[0], 0), CALF["R"]: (knees[1], 0),
    }


def mirror(p):
    """The same pose with left and right swapped."""
    out = dict(p)
    for table in (UPPER_ARM, FOREARM, THIGH, CALF):
        lx, lz = p[table["L"]]
        rx, rz = p[table["R"]]
        out[table["L"]], out[table["R"]] = (rx, -rz), (lx, -lz)
    return out


STRIDE = pose(lift=-0.03, spine=14, arms=((40, 0), (-50, 0)), elbows=(-40, -85),
              thighs=(-45, 30), knees=(15, 65))
PASSING = pose(lift=0.04, spine=12, arms=((5, 0), (-10, 0)), elbows=(-60, -60),
               thighs=(-15, 5), knees=(80, 20))
STAND = pose(spine=2, elbows=(-10, -10), knees=(0, 0))
BREATH = pose(lift=0.01, spine=4, arms=((0, 4), (0, 4)), elbows=(-14, -14), knees=(2, 2))


def clip(name, length, keys):
    """keys: [(time, pose)] in time order."""
    curves = [{"path": BIP, "property": "localPosition",
               "keys": [{"time": t, "value": [0, HIP_HEIGHT + p["lift"], 0]} for t, p in keys]},
              {"path": BIP, "property": "localEulerAngles",
               "keys": [{"time": t, "value": [p["pitch"], 0, 0]} for t, p in keys]}]
    for bone in ROTATED:
        curves.append({"path": bone, "property": "localEulerAngles",
                       "keys": [{"time": t, "value": [p[bone][0], 0, p[bone][1]]}
                                for t, p in keys]})
    return {"name": name, "length": length, "curves": curves}


def run_cycle(name, length, stride, passing):
    half = length / 2
    return clip(name, length, [(0, stride), (half / 2, passing), (half, mirror(stride)),
                               (half * 1.5, mirror(passing)), (length, stride)])


def hurdle_jump(name, apex, land, extra_pitch=0.0):
    """A jump clip: push-off, the clearance pose at the top, landing at 0.6 of the clip
    (where the runner's landing check falls for a one-second clip), back to the stride.
    extra_pitch turns the pelvis about x on the way up (360: a flip)."""
    t = JUMP_LENGTH
    crouch = pose(lift=-0.08, spine=25, arms=((30, 0), (-40, 0)), elbows=(-50, -70),
                  thighs=(-30, 20), knees=(40, 40))
    # A whole turn ends where it began, so the keys after it stay at the full angle.
    turned = extra_pitch
    return clip(name, t, [(0, crouch), (0.06 * t, crouch),
                          (0.28 * t, dict(apex, pitch=turned / 2)),
                          (0.46 * t, dict(apex, pitch=turned)),
                          (0.6 * t, dict(land, pitch=turned)),
                          (0.8 * t, dict(PASSING, pitch=turned)), (t, dict(STRIDE, pitch=turned))])


def runner_controller():
    landing = pose(lift=-0.12, spine=30, arms=((20, 20), (20, 20)), elbows=(-60, -60),
                   thighs=(-40, -20), knees=(70, 60))
    lead_left = pose(lift=0.55, spine=38, arms=((30, 10), (-85, 0)), elbows=(-20, -10),
                     thighs=(-88, 25), knees=(0, 105))
    tuck = pose(lift=0.6, spine=20, arms=((-150, 10), (-150, 10)), elbows=(-10, -10),
                thighs=(-70, -70), knees=(110, 110))
    split = pose(lift=0.5, spine=25, arms=((-20, 80), (-20, 80)), elbows=(0, 0),
                 thighs=(-75, 55), knees=(0, 10))
    flip = pose(lift=0.85, spine=30, arms=((-90, 0), (-90, 0)), elbows=(-60, -60),
                thighs=(-100, -100), knees=(120, 120))
    superman = pose(lift=0.55, pitch=70, spine=0, arms=((-170, 5), (-170, 5)),
                    elbows=(0, 0), thighs=(12, 12), knees=(5, 5))
    cheer = pose(lift=0.02, spine=4, arms=((-160, 20), (-150, 10)), elbows=(-10, -20),
                 thighs=(-30, 20), knees=(10, 45))
    clips = [
        run_cycle("run", 0.6, STRIDE, PASSING),
        clip("Idle", 2.0, [(0, STAND), (1.0, BREATH), (2.0, STAND)]),
        hurdle_jump("Jmp", lead_left, landing),
        hurdle_jump("Jmp_A", mirror(lead_left), landing),
        hurdle_jump("Jmp_B", tuck, landing),
        hurdle_jump("Jmp_C", split, landing),
        # A front flip over the hurdle: the pelvis turns a whole circle while up.
        hurdle_jump("Jump_Perfect", flip, landing, extra_pitch=360),
        clip("fly", 0.8, [(0, superman), (0.4, dict(superman, lift=0.62)), (0.8, superman)]),
        clip("ArrivedRun", 0.8, [(0, cheer), (0.4, mirror(cheer)), (0.8, cheer)]),
    ]
    loops = {"run", "Idle", "fly", "ArrivedRun"}
    states = [{"name": c["name"], "clip": c["name"], "loop": c["name"] in loops} for c in clips]
    jumps = ORDINARY_JUMPS + ["Jump_Perfect"]
    transitions = [{"from": j, "to": "run", "hasExitTime": True, "exitTime": JUMP_EXIT_TIME}
                   for j in jumps]
    return {"layerName": "Base Layer", "defaultState": "Idle", "clips": clips,
            "states": states, "transitions": transitions}


def hurdle_controller():
    """Bool "Down" knocks the bar (the hurdle's child "Bar") forward; false stands it up."""
    def bar(keys):
        return [{"path": "Bar", "property": "localEulerAngles",
                 "keys": [{"time": t, "value": [x, 0, 0]} for t, x in keys]}]

    return {
        "layerName": "Base Layer",
        "defaultState": "up",
        "parameters": [{"name": "Down", "defaultBool": False}],
        "clips": [{"name": "up", "length": 1.0, "curves": bar([(0, 0)])},
                  # It slams down, bounces and shakes to rest.
                  {"name": "down", "length": 0.7,
                   "curves": bar([(0, 0), (0.2, 92), (0.3, 74), (0.4, 90), (0.5, 81), (0.6, 87),
                                  (0.7, 84)])}],
        "states": [{"name": "up", "clip": "up", "loop": True},
                   {"name": "down", "clip": "down", "loop": False}],
        "transitions": [
            {"from": "up", "to": "down", "conditions": [{"parameter": "Down", "value": True}]},
            {"from": "down", "to": "up", "conditions": [{"parameter": "Down", "value": False}]},
        ],
    }
