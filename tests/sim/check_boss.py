#!/usr/bin/env python3
"""The boss levels against the level before each, flown by a newcomer with a player's save.

    check_boss.py SKYRAID [--seeds N] [--jobs J] [--screen WxH] [--content DIR]

A player who reaches level 4 (or 5, 9, 10) has won every level before it and has spent the cash as
the greedy shopper does: the autopilot plays levels 1 to 3 with `--shop greedy` on one save, which
is kept as level 4's start, then level 4 for level 5's, and so on. Each of levels 4, 5, 9 and 10 is
then flown by `--pilot newcomer` from its save (the shop bought greedily first, as the save's owner
would) on the seeds 1 to N. Each boss level (5 and 10, the fortresses) must be won on at least as
many seeds as the level before it, and that level on at least one, or the comparison says nothing.

Prints a line per run and a table of wins and game seconds. CTest's `sim_boss` flies seeds 1 to 6
on one core; the README's figures are of `--seeds 200 --jobs 4`. Exits 77 (skipped) when the content
has no levels yet.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SKIP = 77
BOSSES = [5, 10]
# Room above the slowest of these levels for a newcomer (about 230 s of game time on level 10).
MAX_SECONDS = "430"
CONTENT = []  # --content DIR: another build of the content (a fortress being tuned), else the shipped one


def sim(skyraid, *args):
    done = subprocess.run([skyraid, "sim", *CONTENT, *args], capture_output=True, text=True)
    if done.returncode == SKIP:
        print("skipped: " + done.stderr.strip())
        sys.exit(SKIP)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        sys.exit(f"skyraid sim {' '.join(args)} exited with {done.returncode}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]


def player_saves(skyraid, folder, levels, screen):
    """For each level, a save folder as a player who reaches it has it: every level before it won by
    the autopilot, the greedy shopper's purchases made before each."""
    playing = os.path.join(folder, "playthrough")
    saves, won_through = {}, 0
    for level in sorted(levels):
        if level - 1 > won_through:
            runs = sim(skyraid, "--level", str(won_through + 1), "--through", str(level - 1), "--pilot", "auto",
                       "--shop", "greedy", "--data-dir", playing, "--screen", screen, "--max-seconds", MAX_SECONDS)
            lost = [r for r in runs if not r["won"]]
            if lost:
                sys.exit("the autopilot lost on the way to the bosses: " +
                         ", ".join(f"level {r['level']} ({r['reason']})" for r in lost))
            won_through = level - 1
        saves[level] = os.path.join(folder, f"level{level}")
        shutil.copytree(playing, saves[level])
    return saves


def main():
    args = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    args.add_argument("skyraid")
    args.add_argument("--seeds", type=int, default=6)
    args.add_argument("--jobs", type=int, default=1)
    args.add_argument("--screen", default="720x1280")
    args.add_argument("--content")
    o = args.parse_args()
    if o.content:
        CONTENT.extend(["--content", o.content])
    levels = sorted({b for b in BOSSES} | {b - 1 for b in BOSSES})
    seeds = range(1, o.seeds + 1)
    with tempfile.TemporaryDirectory(prefix="skyraid-boss-test-") as folder:
        saves = player_saves(o.skyraid, folder, levels, o.screen)

        def fly(case):
            level, seed = case
            # The save's folder is played on a copy: every seed starts from the same save.
            (r,) = sim(o.skyraid, "--level", str(level), "--pilot", "newcomer", "--shop", "greedy", "--seed",
                       str(seed), "--data-dir", saves[level], "--screen", o.screen, "--max-seconds", MAX_SECONDS)
            return r

        with ThreadPoolExecutor(max(1, o.jobs)) as pool:
            runs = list(pool.map(fly, [(level, seed) for level in levels for seed in seeds]))
    for r in runs:
        print(json.dumps(r))
    wins = {}
    # The challenges a win met, as the winning panel's medals: no life lost, above half health, under time.
    print("| Level | Won | Median game seconds | No life lost | Above half health | Under time | Lost on seeds |")
    print("|---|---|---|---|---|---|---|")
    for level in levels:
        mine = [r for r in runs if r["level"] == level]
        wins[level] = sum(r["won"] for r in mine)
        seconds = sorted(r["game_seconds"] for r in mine)
        lost = ", ".join(f"{r['seed']} ({r['reason']}, {r['targets_destroyed']}/{r['targets_registered']})"
                         for r in mine if not r["won"])
        medals = " | ".join(str(sum(1 for r in mine if r["won"] and r["medals"] & bit)) for bit in (1, 2, 4))
        print(f"| {level}{' (boss)' if level in BOSSES else ''} | {wins[level]} of {len(mine)} | "
              f"{seconds[len(seconds) // 2]:.0f} | {medals} | {lost or '-'} |")
    bad = []
    # A fresh save would say nothing of a player's: each run starts with the playthrough's cash or upgrades.
    fresh = sorted({r["level"] for r in runs if not r["bought"] and r["cash_before"] == 0})
    if fresh:
        bad.append(f"levels {fresh} started from a fresh save, not the playthrough's")
    for boss in BOSSES:
        if wins[boss - 1] == 0:
            bad.append(f"level {boss - 1} was won on no seed: the boss of level {boss} has nothing to be measured by")
        elif wins[boss] < wins[boss - 1]:
            bad.append(f"the newcomer won level {boss}, a boss's, on {wins[boss]} of {o.seeds} seeds, "
                       f"fewer than level {boss - 1} before it ({wins[boss - 1]})")
    if bad:
        sys.exit("\n".join(bad))


if __name__ == "__main__":
    main()
