#!/usr/bin/env python3
"""Balance of the level layouts: how often each autoplay strategy wins a normal race.

Plays RACES seeded normal races spread over levels 1-20 (gold levels excluded) for
every strategy, each race with `--autoplay STRATEGY --races 1` from a data directory
preset to that level, and prints the win rate per strategy. A win is the player's
runner ("Me") in first place of the results' ranking.

Usage: bench/balance.py PATH/TO/sprint-hurdles [RACES]   (default 100)
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

STRATEGIES = ["perfect", "great", "early", "never"]
NORMAL_LEVELS = [n for n in range(1, 21) if n % 5 != 3]


def play(binary, strategy, seed, level):
    with tempfile.TemporaryDirectory() as data:
        preset = f"prefs set Level int {level}\nprefs set FirstGame int 1\n"
        subprocess.run([binary, "--headless", "--data-dir", data, "--script", "-"],
                       input=preset, text=True, check=True, capture_output=True)
        run = subprocess.run([binary, "--headless", "--seed", str(seed), "--data-dir", data,
                              "--autoplay", strategy, "--races", "1"],
                             text=True, check=True, capture_output=True)
    states = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    ranking = states[-1]["ranking"]
    return any(row["name"] == "Me" and row["place"] == 1 for row in ranking)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    binary = sys.argv[1]
    races = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    jobs = [(s, seed, NORMAL_LEVELS[seed % len(NORMAL_LEVELS)])
            for s in STRATEGIES for seed in range(1, races + 1)]
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = list(pool.map(lambda job: (job[0], play(binary, *job)), jobs))
    for strategy in STRATEGIES:
        wins = sum(1 for s, won in results if s == strategy and won)
        print(f"{strategy:8s} {wins}/{races} wins ({100.0 * wins / races:.0f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
