#!/usr/bin/python3
"""Balance of the race: how jump timing, NPC skill and luck decide who wins.

Plays seeded races through the headless game's scenario driver, every race from a data
directory preset to a level, with the autoplay bot pressing jump by a strategy, and prints:
- one table per level band (1-5, 6-12, 13-22, gold): per strategy the win rate, the place
  distribution, mean and spread of the finish time and the margin to the best NPC
  (positive: the player finished that much earlier);
- the human model's win rate against its reaction error sigma, per band;
- replays: the human (sigma 60 ms) on the 1st, 3rd and 5th replay of a lost level (the
  races before it lost on purpose by never jumping), with the share of replays that start
  with an NPC already boosted;
- NPC skill: NPC mean finish time by IQ (the k-th race on one level is run at IQ k);
- luck: the share of the perfect bot's (and the human's, sigma 60 ms) losses that NPC
  speed-up draws decided (without the time its speed-ups gained, every NPC ahead would
  have finished behind);
- the targets the tuning is held to, each with PASS or FAIL.

Usage:
  bench/balance.py BINARY [--races N] [--jobs J] [--save FILE] [--compare FILE] [--load FILE]
                          [--plot PNG] [--quick]
  e.g. bench/balance.py build-rel/sprint-hurdles --plot docs/balance.png
--races: races per strategy and band (default 40); --save writes the results as JSON;
--compare prints a saved run's figures beside this run's (before -> after); --load reports
on a saved run without playing; --plot draws
win rate by level per strategy and win rate against sigma (needs matplotlib:
`apt-get install python3-matplotlib`).
"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SIGMAS = [0, 30, 60, 90, 120, 150]
STRATEGIES = ["perfect", "great", "late", "early", "startjump", "mash", "never"] + [
    f"human:{s}" for s in SIGMAS]
GOLD = 3  # of each block of five levels
BANDS = {"1-5": range(1, 6), "6-12": range(6, 13), "13-22": range(13, 23)}
REPLAYS = [1, 3, 5]
LUCK_STRATEGIES = ["perfect", "human:60"]
REPLAY_SIGMA = 60
IQ_LEVEL = 10
IQ_RACES = 10
FRAME = 1 / 60
SAMPLED_FRAMES = 1800  # longer than the perfect bot's slowest race
# A running NPC's speed rises by at most ramp + post-landing boost in one frame; a larger
# rise is a speed-up.
SPEED_UP_RISE = 0.15
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def normal_levels(band):
    return [n for n in BANDS[band] if n % 5 != GOLD]


def band_levels(band):
    if band == "gold":
        return [n for n in range(1, 23) if n % 5 == GOLD]
    return normal_levels(band)


def preset(level):
    return f"prefs set Level int {level}\nprefs set FirstGame int 1\nrestart\n"


def one_race(strategy, sampled=False, then_replay=False):
    lines = [f"bot {strategy}", "click StartBtn", "until racing"]
    if sampled:
        lines += ["state"] + ["frames 1\nstate"] * SAMPLED_FRAMES
    lines += ["until results", "state"]
    if then_replay:
        lines += ["click ReceiveBtn", "until ready"]
    return "\n".join(lines) + "\n"


def drive(binary, seed, script):
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([binary, "--headless", "--seed", str(seed), "--data-dir", data,
                              "--script", "-"], input=script, text=True, capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(f"seed {seed}: {run.stderr.strip()[:300]}")
    return [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]


def outcome(state):
    """place, my time and the best NPC's time (None alone) from a results state."""
    me = next(r for r in state["runners"] if r["type"] == "Player")
    npcs = [r["rank_time"] for r in state["runners"] if r["type"] == "Npc"]
    # A gold level has no ranking: the player runs alone.
    place = next((row["place"] for row in state["ranking"] if row["name"] == "Me"), 1)
    return {"place": place, "time": me["rank_time"], "best_npc": min(npcs) if npcs else None}


def speed_up_gains(samples, ramp):
    """Seconds each NPC gained from its speed-ups, from per-frame states: a speed-up's
    excess fades with the ramp and ends at the NPC's next take-off (every graded jump
    reaches the speed ceiling from where it starts)."""
    gains, excess = {}, {}
    steps_per_frame = FRAME / 0.02
    for before, now in zip(samples, samples[1:]):
        for a, b in zip(before["runners"], now["runners"]):
            if b["type"] != "Npc":
                continue
            name = b["name"]
            if not (a["state"] == "Run" and b["state"] == "Run"):
                excess[name] = 0.0
                continue
            e = excess.get(name, 0.0) * (1 - ramp) ** steps_per_frame
            if b["speed"] - a["speed"] > SPEED_UP_RISE:
                e += b["speed"] - a["speed"]
            excess[name] = e
            if e > 0:
                base = max(b["speed"] - e, 1e-3)
                gains[name] = gains.get(name, 0.0) + FRAME * (1 - (base / b["speed"]) ** 2)
    return gains


def race(binary, strategy, seed, level, ramp):
    sampled = strategy in LUCK_STRATEGIES
    states = drive(binary, seed, preset(level) + one_race(strategy, sampled))
    result = outcome(states[-1])
    result.update(strategy=strategy, seed=seed, level=level)
    if sampled and result["place"] > 1:
        gains = speed_up_gains(states[:-1], ramp)
        final = states[-1]["runners"]
        ahead = [r for r in final if r["type"] == "Npc" and r["rank_time"] <= result["time"]]
        result["luck"] = all(r["rank_time"] + gains.get(r["name"], 0.0) > result["time"]
                             for r in ahead)
    return result


def replay_race(binary, seed, level, losses):
    """The human on its `losses`-th replay; whether an NPC started it boosted."""
    script = preset(level) + one_race("never", then_replay=True) * losses
    script += f"bot human:{REPLAY_SIGMA}\nclick StartBtn\nuntil racing\nstate\nframes 2\nstate\n"
    script += "until results\nstate\n"
    states = drive(binary, seed, script)
    start, after = states[-3], states[-2]
    boosted = any(b["speed"] - a["speed"] > SPEED_UP_RISE for a, b in
                  zip(start["runners"], after["runners"]) if b["type"] == "Npc")
    return {"losses": losses, "won": outcome(states[-1])["place"] == 1, "boosted": boosted}


def iq_races(binary, seed):
    """NPC finish times of races 1..IQ_RACES on one level, the player never jumping."""
    states = drive(binary, seed, preset(IQ_LEVEL) + one_race("never", then_replay=True) * IQ_RACES)
    return [[r["rank_time"] for r in s["runners"] if r["type"] == "Npc"] for s in states]


def run_all(binary, races, jobs, extras=True):
    with open(os.path.join(ASSETS, "PlayerInfo.json"), encoding="utf-8") as f:
        ramp = json.load(f)["IncreaseSpeed"]
    work = []
    for band in list(BANDS) + ["gold"]:
        levels = band_levels(band)
        for strategy in STRATEGIES:
            for seed in range(1, races + 1):
                work.append((band, strategy, seed, levels[seed % len(levels)]))
    every = [n for band in BANDS for n in normal_levels(band)]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(race, binary, s, seed, level, ramp) for _, s, seed, level in work]
        extra = range(1, races + 1) if extras else []
        replay_futures = [pool.submit(replay_race, binary, seed, every[seed % len(every)], k)
                          for k in REPLAYS for seed in extra]
        iq_futures = [pool.submit(iq_races, binary, seed) for seed in extra]
        results = [dict(f.result(), band=w[0]) for f, w in zip(futures, work)]
        replays = [f.result() for f in replay_futures]
        iq = [f.result() for f in iq_futures]
    return {"races": races, "results": results, "replays": replays, "iq": iq}


def summary(run):
    """Every figure the tables print, keyed for comparison."""
    out = {}
    for band in list(BANDS) + ["gold"]:
        for strategy in STRATEGIES:
            rows = [r for r in run["results"] if r["band"] == band and r["strategy"] == strategy]
            times = [r["time"] for r in rows]
            margins = [r["best_npc"] - r["time"] for r in rows if r["best_npc"] is not None]
            places = [sum(1 for r in rows if r["place"] == p) / len(rows) for p in range(1, 6)]
            out[(band, strategy)] = {
                "win": places[0], "places": places, "mean": statistics.mean(times),
                "sd": statistics.pstdev(times),
                "margin": statistics.mean(margins) if margins else None}
    for k in REPLAYS if run["replays"] else []:
        rows = [r for r in run["replays"] if r["losses"] == k]
        out[("replay", k)] = {"win": sum(r["won"] for r in rows) / len(rows),
                              "boosted": sum(r["boosted"] for r in rows) / len(rows)}
    for iq in range(1, IQ_RACES + 1) if run["iq"] else []:
        # The NPCs of one race share its layout: a race's mean is one sample.
        races = [statistics.mean(seed[iq - 1]) for seed in run["iq"]]
        out[("iq", iq)] = {"mean": statistics.mean(races),
                           "se": statistics.stdev(races) / math.sqrt(len(races))}
    for strategy in LUCK_STRATEGIES:
        lost = [r for r in run["results"] if r["strategy"] == strategy and r["place"] > 1]
        losses = [r for r in lost if "luck" in r]
        if len(losses) < len(lost):
            continue  # a run saved before this strategy's races were sampled
        out[("luck", strategy)] = {
            "losses": len(losses),
            "share": sum(r["luck"] for r in losses) / len(losses) if losses else 0.0}
    return out


def pct(x):
    return f"{100 * x:3.0f}%"


def cell(now, before, fmt):
    return fmt(now) if before is None else f"{fmt(before)} -> {fmt(now)}"


def print_tables(s, old):
    def was(key, field):
        return old[key][field] if old and key in old else None

    for band in list(BANDS) + ["gold"]:
        print(f"\nlevels {band}" + ("   (before -> after)" if old else ""))
        print(f"  {'strategy':10s} {'win':>14s} {'places 1/2/3/4/5 %':>22s} {'mean s':>16s} "
              f"{'sd s':>12s} {'margin s':>16s}")
        for strategy in STRATEGIES:
            key = (band, strategy)
            f = s[key]
            places = "/".join(f"{100 * p:.0f}" for p in f["places"])
            margin = "-" if f["margin"] is None else cell(f["margin"], was(key, "margin"),
                                                          lambda x: f"{x:+.2f}")
            print(f"  {strategy:10s} {cell(f['win'], was(key, 'win'), pct):>14s} {places:>22s} "
                  f"{cell(f['mean'], was(key, 'mean'), lambda x: f'{x:.2f}'):>16s} "
                  f"{cell(f['sd'], was(key, 'sd'), lambda x: f'{x:.2f}'):>12s} {margin:>16s}")
    print("\nhuman model: win rate by reaction sigma (ms)")
    print("  band   " + " ".join(f"{sg:>14d}" for sg in SIGMAS))
    for band in BANDS:
        cells = [cell(s[(band, f"human:{sg}")]["win"], was((band, f"human:{sg}"), "win"), pct)
                 for sg in SIGMAS]
        print(f"  {band:6s} " + " ".join(f"{c:>14s}" for c in cells))
    if ("iq", 1) not in s:
        return print_luck(s, old)
    print(f"\nreplays (human sigma {REPLAY_SIGMA} ms after k lost races): win rate, NPC boosted "
          "at the start")
    for k in REPLAYS:
        f = s[("replay", k)]
        print(f"  replay {k}: win {cell(f['win'], was(('replay', k), 'win'), pct)}, boosted "
              f"{cell(f['boosted'], was(('replay', k), 'boosted'), pct)}")
    print(f"\nNPC mean finish time by IQ (level {IQ_LEVEL})")
    for iq in range(1, IQ_RACES + 1):
        f = s[("iq", iq)]
        print(f"  IQ {iq:2d}: {cell(f['mean'], was(('iq', iq), 'mean'), lambda x: f'{x:.2f} s')}"
              f"  (+- {f['se']:.2f})")
    print_luck(s, old)


def print_luck(s, old):
    print("\nluck: losses decided by NPC speed-ups")
    for strategy in LUCK_STRATEGIES:
        key = ("luck", strategy)
        luck = s.get(key)
        if luck is None:
            continue
        was = old.get(key) if old else None
        before = f"{pct(was['share'])} of {was['losses']} -> " if was else ""
        print(f"  {strategy:10s} {before}{pct(luck['share'])} of {luck['losses']}")


def targets(s, run):
    def mean(b, st):
        return s[(b, st)]["mean"]

    def win(b, st):
        return s[(b, st)]["win"]

    checks = []
    for b in BANDS:
        checks.append((f"1. {b}: perfect < great < late < early, perfect+0.25 <= great",
                       mean(b, "perfect") + 0.25 <= mean(b, "great") < mean(b, "late")
                       < mean(b, "early")))
        slower = all(t["time"] > p["time"] for t, p in paired(run, b, "startjump", "perfect"))
        mash = all(m["time"] > g["time"] for m, g in paired(run, b, "mash", "great"))
        checks.append((f"2. {b}: startjump slower than perfect and mash than great on every "
                       "seed, neither wins more than great",
                       slower and mash and win(b, "startjump") <= win(b, "great")
                       and win(b, "mash") <= win(b, "great")))
        rates = [win(b, f"human:{sg}") for sg in SIGMAS]
        checks.append((f"3. {b}: human win rate falls with each sigma step",
                       all(x > y for x, y in zip(rates, rates[1:]))))
    checks.append(("4. perfect wins >= 90% at 1-5 and 60-85% at 13-22",
                   win("1-5", "perfect") >= 0.9 and 0.6 <= win("13-22", "perfect") <= 0.85))
    checks.append(("4. great at 13-22 wins at most half its rate at 1-5",
                   win("13-22", "great") <= win("1-5", "great") / 2))
    if ("iq", 1) in s:
        checks.append(("4. human sigma 60 wins over a third of replays 1, 3, 5",
                       all(s[("replay", k)]["win"] > 1 / 3 for k in REPLAYS)))
        # IQ sets a jump delay bound by band (1-4, 5-7, 8-10): within a band the races
        # are alike, so there the mean may only wander within its noise.
        iqs = [s[("iq", iq)] for iq in range(1, IQ_RACES + 1)]
        checks.append(("5. NPC mean finish time falls from each IQ band to the next and never "
                       "rises by more than two standard errors",
                       all(b["mean"] <= a["mean"] + 2 * math.hypot(a["se"], b["se"])
                           for a, b in zip(iqs, iqs[1:]))
                       and all(iqs[hi]["mean"] < iqs[lo]["mean"] for lo, hi in ((3, 4), (6, 7)))))
    checks.append(("6. under a third of perfect losses decided by speed-ups",
                   s[("luck", "perfect")]["share"] < 1 / 3))
    print("\ntargets")
    for text, ok in checks:
        print(f"  {'PASS' if ok else 'FAIL'}  {text}")


def paired(run, band, a, b):
    by = {(r["strategy"], r["seed"]): r for r in run["results"] if r["band"] == band}
    return [(by[(a, seed)], by[(b, seed)]) for (st, seed) in list(by) if st == a]


def plot(run, file):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, (left, right) = plt.subplots(1, 2, figsize=(13, 5))
    levels = sorted({r["level"] for r in run["results"] if r["band"] != "gold"})
    for strategy in STRATEGIES:
        if strategy.startswith("human") and strategy != f"human:{REPLAY_SIGMA}":
            continue
        rates = []
        for level in levels:
            rows = [r for r in run["results"] if r["strategy"] == strategy and r["level"] == level
                    and r["band"] != "gold"]
            rates.append(100 * sum(r["place"] == 1 for r in rows) / len(rows) if rows else None)
        left.plot(levels, rates, marker="o", label=strategy)
    left.set(title="Win rate by level", xlabel="level", ylabel="win rate %", ylim=(-5, 105))
    left.legend(fontsize=8, loc="upper left", bbox_to_anchor=(1.0, 1.0))
    for band in BANDS:
        rates = [100 * sum(r["place"] == 1 for r in run["results"]
                           if r["band"] == band and r["strategy"] == f"human:{sg}") / run["races"]
                 for sg in SIGMAS]
        right.plot(SIGMAS, rates, marker="o", label=f"levels {band}")
    right.set(title="Human model: win rate by reaction error", xlabel="sigma (ms)",
              ylabel="win rate %", ylim=(-5, 105))
    right.legend()
    fig.tight_layout()
    fig.savefig(file, dpi=80)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", help="the game; ignored with --load")
    parser.add_argument("--races", type=int, default=40)
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--save")
    parser.add_argument("--compare")
    parser.add_argument("--load", help="report on a saved run instead of playing one")
    parser.add_argument("--plot")
    parser.add_argument("--quick", action="store_true",
                        help="tables and targets only, for trying values (no replays, IQ, plot)")
    args = parser.parse_args()
    if args.load:
        with open(args.load, encoding="utf-8") as f:
            run = json.load(f)
    else:
        run = run_all(args.binary, args.races, args.jobs, not args.quick)
    if args.save:
        with open(args.save, "w", encoding="utf-8") as f:
            json.dump(run, f)
    old = None
    if args.compare:
        with open(args.compare, encoding="utf-8") as f:
            old = summary(json.load(f))
    s = summary(run)
    print_tables(s, old)
    targets(s, run)
    if args.plot:
        plot(run, args.plot)
        print(f"\nwrote {args.plot}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
