"""A model of one runner meeting one hurdle group, to check a group's geometry before
it is written: a take-off anywhere inside its Perfect or Great region must clear the
hurdle at every speed from speedInit to TopSpeed, and a runner that never jumps must
knock it.

The model follows the game step by step and frame by frame:
- a physics step: speed ramp (running) or cap (airborne), the take-off check (after
  the step's velocity is set), the airborne window and landing check, one move of
  10 x speed^2 x step^2 along +z, the slow-down;
- the trigger reports after the step, exits first, then volumes touched only on the
  way, then entries; a region is recorded only when entered running and forgotten
  when left with the same type recorded;
- the animator's update at the end of the frame: a Play takes effect there, with the
  clip at time 0; the clip then advances by the frame time and leaves for "run" at
  its exit time.
The airborne flag isToHit keeps its value until the jump animation has started, and
after any landing that value is "vulnerable", so every modelled jump starts with it.
Only z matters: the group's boxes span the runner's lane and height.
"""
import copy

# The runner's airborne windows and landing point (PlayerController), as fractions of
# the clip length that the normalized time is compared with.
ORDINARY_WINDOW = (0.03, 0.35)
PERFECT_WINDOW = (0.055, 0.49)
LANDING_AT = 0.6
# Frame times the geometry must hold for: the headless game's, and a slow device's
# (two physics steps in some frames, so the animator lags the mover more).
FRAME_TIMES = (1 / 60, 1 / 30)
SPEED_SAMPLES = 12
OFFSET_SAMPLES = 3
PERFECT, GREAT, HURDLE = "Perfect", "Great", "Hurdle"


class Rules:
    def __init__(self, profile, step, body, ordinary_clip, perfect_clip):
        """profile: the tuning profile's fields; step: the physics step (seconds);
        body: (back, front), the mover's reach along z from its pivot; the clips:
        (length in seconds, exit time as normalized time) of the ordinary jumps and
        of Jump_Perfect."""
        self.p, self.step, self.body = profile, step, body
        self.clips = {"ordinary": ordinary_clip, "perfect": perfect_clip}
        self.reward = {PERFECT: profile["PerfectJumpSpeed"], GREAT: profile["GreatJumpSpeed"],
                       None: profile["BadJumpSpeed"]}


class Runner:
    """The state the model carries from step to step."""

    def __init__(self, pivot_z, speed, accumulator, volume_count, hold=False):
        self.z, self.speed, self.acc = pivot_z, speed, accumulator
        # hold: no ramp while running, so a take-off happens at exactly the sampled
        # speed (speedInit included), as a runner slowed by a hurdle would.
        self.hold = hold
        self.state = "Run"
        self.recorded = None  # the recorded region: (z0, z1, kind)
        self.to_hit = True
        self.anim, self.pending, self.clip_time = "run", None, 0.0
        self.inside = [False] * volume_count


def _physics_step(r, rules, volumes, take_off):
    """One step; returns True when the hurdle stops the runner."""
    p = rules.p
    start = r.z
    if r.state == "Run":
        if not r.hold:
            r.speed += (p["TopSpeed"] - r.speed) * min(max(p["IncreaseSpeed"], 0), 1)
        move = 10 * r.speed * r.speed * rules.step * rules.step
        if take_off and r.anim == "run":
            kind = r.recorded[2] if r.recorded else None
            r.speed += rules.reward[kind]
            r.state = "Jump"
            r.pending = "perfect" if kind == PERFECT else "ordinary"
    else:
        r.speed = min(r.speed, p["TopSpeed"])
        move = 10 * r.speed * r.speed * rules.step * rules.step
        if r.anim != "run":
            length = rules.clips[r.anim][0]
            n = r.clip_time / length
            safe_from, safe_to = ORDINARY_WINDOW if r.anim == "ordinary" else PERFECT_WINDOW
            r.to_hit = r.recorded is None and (n < safe_from * length or n > safe_to * length)
            if n >= LANDING_AT * length:
                r.state = "Run"
    r.z += move
    r.speed = max(r.speed - p["SlowDown"], p["speedInit"])
    return _reports(r, rules, volumes, start)


def _reports(r, rules, volumes, start):
    back, front = rules.body
    lo, hi, swept_lo = r.z + back, r.z + front, start + back
    exits, passes, enters = [], [], []
    for i, v in enumerate(volumes):
        now = lo <= v[1] and hi >= v[0]
        if r.inside[i] and not now:
            exits.append(v)
        elif not r.inside[i] and now:
            enters.append(v)
        elif not now and swept_lo <= v[1] and hi >= v[0]:
            passes.append(v)
        r.inside[i] = now

    def enter(v):
        if v[2] == HURDLE:
            return r.state == "Run" or (r.state == "Jump" and r.to_hit)
        if r.state == "Run":
            r.recorded = v
        return False

    def leave(v):
        if v[2] != HURDLE and r.recorded is not None and r.recorded[2] == v[2]:
            r.recorded = None

    for v in exits:
        leave(v)
    for v in passes:
        if enter(v):
            return True
        leave(v)
    return any(enter(v) for v in enters)


def _animator_update(r, frame):
    if r.pending:
        r.anim, r.pending, r.clip_time = r.pending, None, 0.0
    elif r.anim != "run":
        r.clip_time += frame


class Outcome:
    KNOCKED, CLEARED = "knocked", "cleared"


def _run(r, rules, volumes, hurdle_end, frame, take_off_step=None, on_step=None, resume=False):
    """Runs frames until the runner is stopped or past the hurdle. on_step(step, r) is
    called before each physics step with the state it starts from; a state kept there
    is resumed (resume=True) at that very step, inside its frame."""
    step = 0
    due = resume
    while True:
        if not due:
            r.acc += frame
        while due or r.acc + 1e-9 >= rules.step:
            if not due:
                r.acc -= rules.step
            due = False
            if on_step:
                on_step(step, r)
            if _physics_step(r, rules, volumes, step == take_off_step):
                return Outcome.KNOCKED
            step += 1
            if r.z + rules.body[0] > hurdle_end:
                return Outcome.CLEARED
        _animator_update(r, frame)
        if r.anim != "run" and r.clip_time / rules.clips[r.anim][0] >= rules.clips[r.anim][1]:
            r.anim = "run"


def unfair_take_offs(rules, regions, hurdle):
    """Every modelled take-off inside a region that fails to clear the hurdle, and every
    approach without a jump that fails to knock it, as readable lines.
    regions: (z0, z1, PERFECT or GREAT) along the runner's path; hurdle: (z0, z1)."""
    volumes = list(regions) + [(hurdle[0], hurdle[1], HURDLE)]
    first = min(v[0] for v in regions)
    p = rules.p
    speeds = [p["speedInit"] + i * (p["TopSpeed"] - p["speedInit"]) / (SPEED_SAMPLES - 1)
              for i in range(SPEED_SAMPLES)]
    failures = []
    for frame in FRAME_TIMES:
        phases = sorted({round((k * frame) % rules.step, 9) for k in range(12)})
        for speed in speeds:
            step_move = 10 * speed * speed * rules.step * rules.step
            for phase in phases:
                for o in range(OFFSET_SAMPLES):
                    start = first - rules.body[1] - 2 * step_move - o * step_move / OFFSET_SAMPLES
                    failures += _approach(rules, volumes, hurdle, frame, speed, phase, start)
    return failures


def _approach(rules, volumes, hurdle, frame, speed, phase, start):
    snapshots = []

    def keep(step, r):
        if r.recorded is not None:
            snapshots.append((step, copy.deepcopy(r)))

    failures = []
    for hold in (False, True):
        where = f"speed {speed:.2f}{' held' if hold else ''}, frame {1 / frame:.0f} Hz"
        snapshots.clear()
        dry = _run(Runner(start, speed, phase, len(volumes), hold), rules, volumes, hurdle[1],
                   frame, on_step=keep)
        if dry != Outcome.KNOCKED:
            failures.append(f"a runner that never jumps clears ({where})")
        failures += _take_offs(rules, volumes, hurdle, frame, snapshots, where)
    return failures


def _take_offs(rules, volumes, hurdle, frame, snapshots, where):
    failures = []
    for step, r in snapshots:
        kind, z = r.recorded[2], r.z
        outcome = _run(r, rules, volumes, hurdle[1], frame, take_off_step=0, resume=True)
        if outcome != Outcome.CLEARED:
            failures.append(f"a {kind} take-off at pivot z {z:.3f} knocks the hurdle ({where})")
    return failures


# An NPC's jump delay bound by skill band, least skilled first (PlayerController's
# JudeIQ): it takes off 0 to this many seconds after its jump checkpoint.
NPC_DELAY_BOUNDS = (0.5, 0.3, 0.1)
DELAY_SAMPLES = 16
GRADE_SCORE = {PERFECT: 2, GREAT: 1, None: 0}


def _npc_grade(rules, volumes, hurdle_end, check_in, frame, speed, start, delay):
    """The region an NPC holding `speed` is in when it takes off `delay` seconds after
    its front enters the checkpoint (None: a Bad jump, or no jump before the hurdle).
    The timer is a scaled wait started during the physics step that meets the
    checkpoint: it ends at the earliest in the next frame's sequences, and the take-off
    waits for a physics step of a later frame."""
    r = Runner(start, speed, 0.0, len(volumes), hold=True)
    frame_index, due_frame = 0, None
    while True:
        frame_index += 1
        r.acc += frame
        while r.acc + 1e-9 >= rules.step:
            r.acc -= rules.step
            take_off = due_frame is not None and frame_index > due_frame and r.anim == "run"
            kind = r.recorded[2] if r.recorded else None
            stopped = _physics_step(r, rules, volumes, take_off)
            if take_off:
                return kind
            if stopped or r.z + rules.body[0] > hurdle_end:
                return None
            if due_frame is None and r.z + rules.body[1] >= check_in[0]:
                due_frame = frame_index + max(1, -int(-(delay / frame - 1e-6) // 1))
        _animator_update(r, frame)


def _mean_npc_score(rules, volumes, hurdle_end, check_in, frame, speed, start, bound):
    delays = [bound * i / (DELAY_SAMPLES - 1) for i in range(DELAY_SAMPLES)]
    grades = [_npc_grade(rules, volumes, hurdle_end, check_in, frame, speed, start, d)
              for d in delays]
    return sum(GRADE_SCORE[g] for g in grades) / len(grades)


def skill_inversions(rules, regions, hurdle, check_in):
    """Every speed and frame time at which a more skilled NPC (a shorter jump delay
    bound) grades worse on average than a less skilled one, as readable lines.
    check_in: (z0, z1) of the jump checkpoint."""
    volumes = list(regions) + [(hurdle[0], hurdle[1], HURDLE)]
    p = rules.p
    speeds = [p["speedInit"] + i * (p["TopSpeed"] - p["speedInit"]) / (SPEED_SAMPLES - 1)
              for i in range(SPEED_SAMPLES)]
    failures = []
    for frame in FRAME_TIMES:
        for speed in speeds:
            step_move = 10 * speed * speed * rules.step * rules.step
            start = check_in[0] - rules.body[1] - 2 * step_move
            scores = [_mean_npc_score(rules, volumes, hurdle[1], check_in, frame, speed, start, b)
                      for b in NPC_DELAY_BOUNDS]
            for slower, quicker, low, high in zip(scores, scores[1:], NPC_DELAY_BOUNDS,
                                                  NPC_DELAY_BOUNDS[1:]):
                if quicker + 1e-9 < slower:
                    failures.append(f"an NPC with a {high} s jump delay grades {quicker:.2f} on "
                                    f"average, below {slower:.2f} with {low} s (speed "
                                    f"{speed:.2f}, frame {1 / frame:.0f} Hz)")
    return failures
