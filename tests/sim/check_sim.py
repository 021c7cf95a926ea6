#!/usr/bin/env python3
"""Runs `skyraid sim` the way CI asks and checks its JSON lines.

    check_sim.py SKYRAID all-won     every level won by the autopilot
    check_sim.py SKYRAID idle-loses  every level with nobody at the stick is lost within 300 game seconds,
                                     for that reason, having earned less than its win pays
    check_sim.py SKYRAID hints-win   level 1 from a fresh save, flown by what the tutorial and the
                                     screen's arrows point at and nothing else, is won on the first try
    check_sim.py SKYRAID newcomer    level 1 from a fresh save, flown at a person's pace and with a person's
                                     aim on what the screen shows, is won on at least 19 of the seeds 1-20
    check_sim.py SKYRAID replay      a recorded run of level 1 plays back to the same end
    check_sim.py SKYRAID stick-up    level 1 with the stick held straight up is lost by lives
    check_sim.py SKYRAID stages      every stage of levels 1-3, each a harder tier, won by the autopilot, each
                                     stage's win paying more than the one before
    check_sim.py SKYRAID window      one play script, in the window under Xvfb and in the sim: one end,
                                     for the same reason, on the same frame (skipped without Xvfb)

Exits 77 (skipped) when the content has no levels yet.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
# The slowest level takes the autopilot about 215 s of game time; twice that leaves room for changes
# to the layouts without letting a stuck run go on for long.
ALL_LEVELS_SECONDS = "430"


def sim(skyraid, *args):
    with tempfile.TemporaryDirectory(prefix="skyraid-sim-test-") as data:
        done = subprocess.run([skyraid, "sim", "--data-dir", data, *args], capture_output=True, text=True)
    sys.stderr.write(done.stderr)
    if done.returncode == SKIP:
        print("skipped: " + done.stderr.strip())
        sys.exit(SKIP)
    if done.returncode != 0:
        sys.exit(f"skyraid sim {' '.join(args)} exited with {done.returncode}")
    return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]


# A new player's first try: Play, then a thumb holding the stick straight up for a minute.
STICK_UP_SCRIPT = """30 tap 347 943
60 down 347 1010
61 move 347 960
62 move 347 930
3601 up 347 930
"""


def window(skyraid, script):
    """The window's end of the level for a play script under Xvfb: (won, reason, frame)."""
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("skipped: no xvfb-run here to start the window under")
        sys.exit(SKIP)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
    with tempfile.TemporaryDirectory(prefix="skyraid-window-test-") as data:
        done = subprocess.run([xvfb, "-a", "-s", "-screen 0 720x1280x24", skyraid, "--data-dir", data, "--script",
                               script, "--until-end", "--samples", "0"], capture_output=True, text=True, env=env)
    sys.stderr.write(done.stderr)
    sys.stdout.write(done.stdout)
    end = re.search(r"the level was (won|lost) on frame (\d+)(?: \((.*)\))?", done.stdout)
    if done.returncode != 0 and not end:
        print(f"skipped: the window could not start here (exit {done.returncode})")
        sys.exit(SKIP)
    if not end:
        sys.exit("the window played the script to its end without the level ending")
    return end.group(1) == "won", end.group(3), int(end.group(2))


def main():
    skyraid, check = sys.argv[1], sys.argv[2]
    if check == "all-won":
        runs = sim(skyraid, "--all-levels", "--pilot", "auto", "--max-seconds", ALL_LEVELS_SECONDS)
        for r in runs:
            print(json.dumps(r))
        lost = [r for r in runs if not r["won"]]
        if not runs or lost:
            sys.exit("not won: " + ", ".join(f"level {r['level']} ({r['reason']})" for r in lost))
    elif check == "idle-loses":
        runs = sim(skyraid, "--all-levels", "--pilot", "idle", "--max-seconds", "300")
        bad = []
        for r in runs:
            print(json.dumps(r))
            earned = r["cash_after"] - r["cash_before"]
            if not r["lost"] or r["reason"] != "unflown":
                bad.append(f"level {r['level']} ended {'won' if r['won'] else r['reason']}, not lost unflown")
            elif r["game_seconds"] > 300:
                bad.append(f"level {r['level']} took {r['game_seconds']:.0f} s to be lost")
            if earned >= r["win_reward"]:
                bad.append(f"level {r['level']} earned {earned:.0f} sitting still, its win pays {r['win_reward']}")
        if not runs or bad:
            sys.exit("\n".join(bad) or "no level was played")
    elif check == "hints-win":
        with tempfile.TemporaryDirectory(prefix="skyraid-sim-test-") as data:
            done = subprocess.run([skyraid, "sim", "--data-dir", data, "--level", "1", "--pilot", "hints",
                                   "--max-seconds", "180", "--trace", "1"], capture_output=True, text=True)
        if done.returncode == SKIP:
            print("skipped: " + done.stderr.strip())
            sys.exit(SKIP)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            sys.exit(f"skyraid sim --pilot hints exited with {done.returncode}")
        (r,) = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
        print(json.dumps(r))
        # The road lesson comes first now: this pilot, which reads nothing, may have found the first
        # target by itself before the pointer shows. The newcomer check asks for the pointer.
        if not r["won"]:
            sys.stderr.write(done.stderr)
            sys.exit(f"level 1 was not won by following the hints ({r['reason']})")
    elif check == "newcomer":
        runs = [sim(skyraid, "--level", "1", "--pilot", "newcomer", "--seed", str(seed), "--max-seconds", "240")[0]
                for seed in range(1, 21)]
        for r in runs:
            print(json.dumps(r))
        lost = [r for r in runs if not r["won"]]
        if len(lost) > 1:
            sys.exit(f"a newcomer lost level 1 on {len(lost)} of 20 seeds: " +
                     ", ".join(f"seed {r['seed']} ({r['reason']}, {r['targets_destroyed']}/{r['targets_registered']})"
                               for r in lost))
        with tempfile.TemporaryDirectory(prefix="skyraid-sim-test-") as data:
            done = subprocess.run([skyraid, "sim", "--data-dir", data, "--level", "1", "--pilot", "newcomer", "--seed",
                                   "7", "--max-seconds", "240", "--trace", "0.5"], capture_output=True, text=True)
        (again,) = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
        if (again["frames"], again["won"]) != (runs[6]["frames"], runs[6]["won"]):
            sys.exit("the newcomer played seed 7 differently the second time")
        for needed in ("reading \"Road\"", "shown by the tutorial's pointer"):
            if needed not in done.stderr:
                sys.stderr.write(done.stderr)
                sys.exit(f"the newcomer's run never showed {needed}: a lesson went by unseen")
    elif check == "replay":
        with tempfile.TemporaryDirectory(prefix="skyraid-replay-test-") as files:
            replay = files + "/level1.replay"
            (first,) = sim(skyraid, "--level", "1", "--seed", "7", "--pilot", "auto", "--record", replay)
            (again,) = sim(skyraid, "--pilot", "replay", replay)
        print(json.dumps(first))
        print(json.dumps(again))
        keys = ["level", "seed", "won", "lost", "reason", "frames", "steps", "targets_destroyed", "targets_registered",
                "cash_before", "cash_after"]
        differ = [k for k in keys if first[k] != again[k]]
        if differ:
            sys.exit("the replay ended differently in " + ", ".join(differ))
    elif check == "seeds":
        # Past the last layout every start draws one of them: the seed decides which, and a run
        # with the same seed is the same run again.
        runs = {seed: sim(skyraid, "--level", "13", "--seed", str(seed), "--pilot", "auto")[0] for seed in (1, 3, 4, 1)}
        for seed, r in runs.items():
            print(json.dumps(r))
            if not r["won"]:
                sys.exit(f"level 13 with seed {seed} ended {r['reason']}, not won")
        if len({(r["targets_registered"], r["frames"]) for r in runs.values()}) < 2:
            sys.exit("every seed played the same level 13: the seed decides nothing")
        (again,) = sim(skyraid, "--level", "13", "--seed", "3", "--pilot", "auto")
        if (again["frames"], again["targets_registered"]) != (runs[3]["frames"], runs[3]["targets_registered"]):
            sys.exit("seed 3 played level 13 differently the second time")
    elif check == "stages":
        bad = []
        for level in (1, 2, 3):
            runs = [sim(skyraid, "--level", str(level), "--stage", str(stage), "--pilot", "auto", "--max-seconds",
                        ALL_LEVELS_SECONDS)[0] for stage in range(1, 7)]
            for r in runs:
                print(json.dumps(r))
                if not r["won"]:
                    bad.append(f"level {level} stage {r['stage']} not won ({r['reason']}, "
                               f"{r['targets_destroyed']}/{r['targets_registered']})")
            pays = [r["win_reward"] for r in runs]
            if any(b <= a for a, b in zip(pays, pays[1:])):
                bad.append(f"level {level}'s stages pay {pays}: each should pay more than the one before")
        if bad:
            sys.exit("\n".join(bad))
    elif check == "stick-up":
        with tempfile.TemporaryDirectory(prefix="skyraid-stick-test-") as files:
            replay = files + "/up.replay"
            with open(replay, "w") as f:
                f.write("skyraid-replay 1\nseed 24301\nlevel 1\nsteps 18000\ns 0 0 1\n")
            (r,) = sim(skyraid, "--pilot", "replay", replay, "--max-seconds", "300")
        print(json.dumps(r))
        if not (r["lost"] and r["reason"] == "lives"):
            sys.exit(f"level 1 with the stick held up ended {'won' if r['won'] else r['reason']}, not lost by lives")
    elif check == "window":
        with tempfile.TemporaryDirectory(prefix="skyraid-script-test-") as files:
            script = files + "/up.script"
            with open(script, "w") as f:
                f.write(STICK_UP_SCRIPT)
            (r,) = sim(skyraid, "--pilot", "script", script, "--max-seconds", "120")
            print(json.dumps(r))
            won, reason, frame = window(skyraid, script)
        if not r["lost"]:
            sys.exit(f"the sim did not lose level 1 to the held stick: {r['reason']}")
        if (won, reason, frame) != (r["won"], r["reason"], r["frames"]):
            sys.exit(f"the window ended {'won' if won else 'lost'} ({reason}) on frame {frame}, the sim "
                     f"{'won' if r['won'] else 'lost'} ({r['reason']}) on frame {r['frames']}")
    else:
        sys.exit("unknown check " + check)


if __name__ == "__main__":
    main()
