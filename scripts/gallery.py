#!/usr/bin/python3
"""Writes the screen gallery: one small JPEG of every screen and moment of the game into
docs/screens/, from the real game in an offscreen window, and docs/SCREENS.md showing them.

    /usr/bin/python3 scripts/gallery.py GAME_BINARY      # scripts/screenshot.sh calls this

Each picture comes from a short scenario-driver script run on fresh saved progress with a
fixed seed. A moment that cannot be named by a driver condition (a grade's tip, a knocked
hurdle, a flight, an advert on screen) is found first in a headless run of the same script,
which reads `state` every few frames; the window run then advances exactly that many
frames. Both runs play the same frames (the driver's determinism), so the picture shows
the moment the headless run saw. A scene that fails is reported and left out; the others
are still written, and the run ends with status 1.
"""
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "docs", "screens")
INDEX = os.path.join(ROOT, "docs", "SCREENS.md")
WINDOW = "405x720"  # a phone's shape, small enough for a few tens of KB per picture
JPEG_QUALITY = 80
POLL_FRAMES = 3
COLUMNS = 3  # pictures a row on docs/SCREENS.md


def fixture(level, gold=0, extra=""):
    """Saved progress past the guided race, then a relaunch on it."""
    return ("%sprefs set Level int %d\nprefs set FirstGame int 1\nprefs set Gold int %d\n"
            "restart\n" % (extra, level, gold))


def player(state):
    return next((r for r in state.get("runners", []) if r.get("type") == "Player"), {})


def tip(index):
    return lambda state: state.get("tip") == index


def player_state(name):
    return lambda state: player(state).get("state") == name


def ad_on_screen(state):
    return state.get("ads", {}).get("on_screen") is not None


class Shot:
    """`shot NAME` in a scene: the picture, with its caption."""

    def __init__(self, name, caption):
        self.name, self.caption = name, caption


class Watch(Shot):
    """A picture taken `after` frames past the first polled `state` that `holds`, looked
    for over at most `seconds` of game time."""

    def __init__(self, name, caption, holds, seconds=60, after=0):
        super().__init__(name, caption)
        self.holds, self.seconds, self.after = holds, seconds, after


# (scene, [script lines, Shot or Watch]) in the order the gallery shows them.
SCENES = [
    ("first race", [
        "wait 1", Shot("ready-first", "Ready screen on a fresh install, before the guided race"),
        "click StartBtn", "until racing", "wait 0.7",
        Shot("guided-jump-disabled", "Guided race: the jump button is dimmed until the guide "
                                     "wants a jump"),
        "until paused", "wait 0.4",
        Shot("guided-hint", "Guided race paused at a jump zone: the hand points at JUMP"),
    ]),
    ("normal race", [
        fixture(2), "wait 3",
        Shot("ready", "Ready screen at level 2: the bar's fill ends on the current level's "
                      "marked node; the banner advert below"),
        "bot perfect", "click StartBtn", "wait 0.8", Shot("intro-1", "Intro, first shot"),
        "wait 2.6", Shot("intro-2", "Intro, second shot"),
        "until racing", "frames 4", Shot("go", "The release: GO!"),
        "wait 1.5", Shot("racing", "Racing"),
        Watch("grade-perfect", "A Perfect take-off", tip(4), after=4),
        Watch("flight", "A Perfect jump over the last hurdle becomes a flight", 
              player_state("fly"), after=30),
        "until race_over", "wait 1.8", Shot("podium", "The podium"),
        "until results", "wait 0.6", Shot("results-win", "Results of a win"),
    ]),
    ("great", [
        fixture(2), "bot great", "click StartBtn", "until racing",
        Watch("grade-great", "A Great take-off", tip(3), after=4),
    ]),
    ("too early", [
        fixture(2), "click StartBtn", "until racing", "wait 1", "click JumpBtn",
        Watch("grade-too-early", "A Bad take-off: too early", tip(1), seconds=2, after=4),
    ]),
    ("knocked", [
        fixture(2, extra="ads fill off\n"), "bot never", "click StartBtn", "until racing",
        Watch("knocked-hurdle", "A knocked hurdle stops the runner", player_state("Stop"),
              after=6),
        "until results", "wait 0.6",
        Shot("results-loss", "Results of a loss: the player's own row is marked"),
        "click SurfBtn", "wait 0.4",
        Shot("results-no-video", "No video ready: the message appears beside the button "
                                 "that asked"),
    ]),
    ("treasure box", [
        fixture(5), "bot perfect", "click StartBtn", "until results", "click ReceiveBtn",
        "until box", "wait 0.6",
        Shot("box", "Treasure box: three keys, the other cards locked"),
        "click BoxUI.allBoxItem[0]", "frames 6",
        Shot("box-card-turning", "A card turning over"),
        "wait 0.5", "click BoxUI.allBoxItem[1]", "wait 0.6",
        Shot("box-opened", "Cards opened; the counter counts up"),
    ]),
    ("gold level", [
        fixture(3), "bot perfect", "click StartBtn", "until racing", "wait 3",
        Shot("gold-level", "A gold level: the player alone, picking up coins"),
        # The race ends with an interstitial; the bot closes it once it can be.
        "until results",
        Watch("results-gold", "Results of a gold level", lambda state: not ad_on_screen(state),
              seconds=10, after=30),
    ]),
    ("adverts", [
        fixture(6), "bot perfect", "click StartBtn", "until racing",
        Watch("ad-interstitial", "An interstitial advert after a race on level 6",
              ad_on_screen, seconds=90, after=10),
        "until results 120", "wait 0.6", "click SurfBtn",
        Watch("ad-rewarded", "A rewarded video asked for by DOUBLE", ad_on_screen, seconds=5,
              after=10),
    ]),
    ("shop", [
        fixture(2, gold=150), "click shopBtn", "until shop", "wait 0.6",
        Shot("shop-skins", "Shop, skins"),
        "drag scrollView -630", "wait 0.8",
        Shot("shop-skin-too-dear", "Shop: a skin the gold does not cover; BUY is dimmed"),
        "click label2", "wait 0.8", Shot("shop-wings", "Shop, wings"),
        "click label3", "wait 0.5", Shot("shop-more", "Shop, the third tab"),
    ]),
    ("gift", [
        fixture(2), "click tomorrowBtn", "until tomorrow", "wait 0.6",
        Shot("gift", "Next-day gift, counting down"),
        "clock advance 25", "wait 0.5", "click receiveBtn", "wait 0.5",
        Shot("gift-received", "Next-day gift received"),
    ]),
    ("high level", [
        fixture(103), "wait 2",
        Shot("ready-level-103", "Level 103: the numbers fit their circles"),
    ]),
]


def run(game, script, data, headless):
    """The game's standard output; raises on a failed run."""
    command = [game, "--seed", "1", "--data-dir", data, "--script", "-"]
    command += ["--headless"] if headless else ["--window", WINDOW]
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
    done = subprocess.run(command, input=script, capture_output=True, text=True, env=env,
                          timeout=600)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.strip().splitlines()[-1] if done.stderr.strip()
                           else "exit status %d" % done.returncode)
    return done.stdout


def frames_until(game, lines, watch, scratch):
    """Frames from the watch's place in the script to the moment it waits for."""
    polls = int(watch.seconds * 60 / POLL_FRAMES)
    played = [line for line in lines if not line.startswith("screenshot ")]
    script = "\n".join(played + ["frames %d\nstate" % POLL_FRAMES] * polls) + "\n"
    out = run(game, script, fresh_dir(scratch), headless=True)
    for i, line in enumerate(out.splitlines()):
        if watch.holds(json.loads(line)):
            return (i + 1) * POLL_FRAMES + watch.after
    raise RuntimeError("%s: not seen within %s s" % (watch.name, watch.seconds))


def fresh_dir(scratch):
    return tempfile.mkdtemp(dir=scratch)


def shoot_scene(game, steps, scratch):
    """Runs one scene in the window; returns the (Shot, PNG file) it took."""
    lines, taken = [], []
    for step in steps:
        if isinstance(step, str):
            lines.append(step.rstrip("\n"))
            continue
        if isinstance(step, Watch):
            lines.append("frames %d" % frames_until(game, lines, step, scratch))
        png = os.path.join(scratch, step.name + ".png")
        lines.append("screenshot " + png)
        taken.append((step, png))
    run(game, "\n".join(lines) + "\n", fresh_dir(scratch), headless=False)
    return taken


def to_jpeg(png, name):
    from PIL import Image  # Debian's python3-pil, as tools/uigen uses
    jpeg = os.path.join(OUT, name + ".jpg")
    Image.open(png).convert("RGB").save(jpeg, "JPEG", quality=JPEG_QUALITY, optimize=True)
    return os.path.basename(jpeg)


def write_index(shots):
    """One table a scene, COLUMNS pictures a row, each captioned below."""
    rows = ["# Screens", "",
            "Every screen and moment of the game, from `scripts/screenshot.sh` (the real game "
            "in an offscreen window; regenerate after changing how anything looks).", ""]
    for scene, pictures in shots:
        rows += ["## " + scene[0].upper() + scene[1:], ""]
        for start in range(0, len(pictures), COLUMNS):
            line = pictures[start:start + COLUMNS]
            cells = ['<td width="33%%" valign="top"><img src="screens/%s" alt="%s"><br>%s</td>'
                     % (file, shot.caption, shot.caption) for shot, file in line]
            rows.append("<table><tr>" + "".join(cells) + "</tr></table>")
        rows.append("")
    with open(INDEX, "w", encoding="utf-8") as out:
        out.write("\n".join(rows))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    game = os.path.abspath(sys.argv[1])
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".jpg"):
            os.remove(os.path.join(OUT, old))
    shots, failed = [], []
    with tempfile.TemporaryDirectory() as scratch:
        for scene, steps in SCENES:
            try:
                taken = shoot_scene(game, steps, scratch)
            except (RuntimeError, subprocess.TimeoutExpired) as error:
                print("scene %s: %s" % (scene, error), file=sys.stderr)
                failed.append(scene)
                continue
            shots.append((scene, [(shot, to_jpeg(png, shot.name)) for shot, png in taken]))
            print("scene %s: %d pictures" % (scene, len(taken)))
    write_index(shots)
    if failed:
        sys.exit("scenes left out: " + ", ".join(failed))


if __name__ == "__main__":
    main()
