#!/usr/bin/env python3
"""Runs `skyraid sim` the way CI asks and checks its JSON lines.

    check_sim.py SKYRAID all-won     every level won by the autopilot
    check_sim.py SKYRAID idle-loses  level 1 with nobody at the stick is not won
    check_sim.py SKYRAID replay      a recorded run of level 1 plays back to the same end

Exits 77 (skipped) when the content has no levels yet.
"""
import json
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
        (r,) = sim(skyraid, "--level", "1", "--pilot", "idle", "--max-seconds", "60")
        print(json.dumps(r))
        if r["won"]:
            sys.exit("level 1 was won with nobody at the stick")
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
    else:
        sys.exit("unknown check " + check)


if __name__ == "__main__":
    main()
