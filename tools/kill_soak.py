#!/usr/bin/env python3
"""kill -9 at random moments of play, and nothing lost: each round starts a fresh save folder, plays
it with `skyraid sim` (every level with the greedy shop, or the first level with the tutorial's
pointers), watches the save file while it runs, and kills the process at a random moment. The save
left behind must load, nothing in it may have gone back from what was last seen written (the level,
the upgrades, the airship, the tutorial's end), and no cash may have gone without an item for it.

    kill_soak.py SKYRAID ROUNDS [SEED]
Prints one line of counts at the end; exits 1 on any round that lost something.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

FIELDS = ["levelNo", "Turret_1_level", "Turret_2_level", "Turret_3_level", "Turret_4_level", "BombLevel",
          "SpeedLevel", "AirShipSetted"]


def parse(text):
    """The fields that only go forward, the tutorial's flag and the cash; None when not a whole save."""
    if not text.rstrip().endswith("</SaveData>"):
        return None
    state = {}
    for name in FIELDS:
        m = re.search(rf"<{name}>(-?\d+)</{name}>", text)
        if not m:
            return None
        state[name] = int(m.group(1))
    m = re.search(r"<FTUE_Completed>(true|false)</FTUE_Completed>", text)
    cash = re.search(r"<currency>([^<]*)</currency>", text)
    if not m or not cash:
        return None
    state["FTUE_Completed"] = m.group(1) == "true"
    state["currency"] = float(cash.group(1))
    return state


def read(file):
    try:
        with open(file) as f:
            return f.read()
    except OSError:
        return None


def problems(before, after):
    found = []
    for name in FIELDS:
        if after[name] < before[name]:
            found.append(f"{name} went back from {before[name]} to {after[name]}")
    if before["FTUE_Completed"] and not after["FTUE_Completed"]:
        found.append("the finished tutorial came back")
    bought = any(after[n] > before[n] for n in FIELDS if n != "levelNo") or after["AirShipSetted"] != before[
        "AirShipSetted"]
    if after["currency"] < before["currency"] and not bought:
        found.append(f"cash went from {before['currency']} to {after['currency']} with nothing bought")
    return found


def main():
    skyraid, rounds = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 29)
    counts = {"rounds": 0, "killed": 0, "no save yet": 0, "loaded": 0, "lost": 0}
    where = {"shop and battles": 0, "tutorial": 0}
    failures = []
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    for n in range(rounds):
        data = tempfile.mkdtemp(prefix="skyraid-kill-")
        save = os.path.join(data, "PlayerSave.save")
        tutorial = rng.random() < 0.3
        args = ([skyraid, "sim", "--data-dir", data, "--level", "1", "--pilot", "hints", "--max-seconds", "120"]
                if tutorial else
                [skyraid, "sim", "--data-dir", data, "--all-levels", "--shop", "greedy", "--max-seconds", "300"])
        where["tutorial" if tutorial else "shop and battles"] += 1
        when = rng.uniform(0.02, 1.0 if tutorial else 4.0)
        proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        seen = None
        start = time.monotonic()
        while time.monotonic() - start < when and proc.poll() is None:
            state = parse(read(save) or "")
            if state:
                seen = state
            time.sleep(0.003)
        if proc.poll() is None:
            proc.kill()
            counts["killed"] += 1
        proc.wait()
        counts["rounds"] += 1
        text = read(save)
        left = [f for f in os.listdir(data) if ".bad-" in f]
        if text is None:
            counts["no save yet"] += 1
            if seen:
                failures.append(f"round {n}: the save that was there is gone")
        else:
            after = parse(text)
            check = subprocess.run([skyraid, "save", "show", save], capture_output=True, text=True)
            lost = []
            if after is None or check.returncode != 0:
                lost.append("the save does not load: " + check.stderr.strip()[:200])
            elif seen:
                lost += problems(seen, after)
            if left:
                lost.append("a save was kept aside as bad: " + ", ".join(left))
            if lost:
                failures.append(f"round {n} ({' '.join(args[2:])}, killed at {when:.2f} s): " + "; ".join(lost))
                counts["lost"] += 1
            else:
                counts["loaded"] += 1
        shutil.rmtree(data, ignore_errors=True)
    print("kill_soak: " + ", ".join(f"{v} {k}" for k, v in counts.items()) + " (" +
          ", ".join(f"{v} in {k}" for k, v in where.items()) + ")")
    for f in failures[:20]:
        print(f, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
