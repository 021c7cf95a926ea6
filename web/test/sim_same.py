#!/usr/bin/env python3
"""`skyraid sim` built for the browser and run by node must give what the desktop build gives:
every shipped level on its own, and all of them in a row, with the same seed; field by field,
apart from the wall time. The day's battlefield too (`sim --daily`): a day draws the same layout and
plays the same battle on both builds, for a player on each band of levels, and the days drawn do not
all fall on one layout.

Usage: sim_same.py NATIVE_SKYRAID WEB_SKYRAID_JS CONTENT_DIR [SEED]
"""
import json
import os
import re
import subprocess
import sys
import tempfile

IGNORED = {"wall_seconds"}  # how long the machine took, not what the game did
# Days a year apart and side by side, a leap day among them; a level of each band of four layouts.
DAYS = ["2027-01-04", "2027-01-05", "2027-03-14", "2027-12-31", "2028-02-29"]
DAILY_LEVELS = [3, 6, 10]


def run(command, what, **where):
    done = subprocess.run(command, capture_output=True, text=True, timeout=600, **where)
    if done.returncode != 0:
        sys.exit(f"sim_same: {what} failed with status {done.returncode}:\n{done.stderr[-2000:]}")
    runs = []
    for number, line in enumerate(done.stdout.splitlines(), 1):
        if not line.strip():
            continue
        try:
            runs.append(json.loads(line))
        except json.JSONDecodeError as error:
            sys.exit(f"sim_same: {what}: line {number} is not JSON ({error}): {line[:200]}")
    if not runs:
        sys.exit(f"sim_same: {what} printed no result")
    return runs


def differences(name, native, web):
    found = []
    if len(native) != len(web):
        found.append(f"{name}: the desktop build gave {len(native)} results, the browser build {len(web)}")
    for a, b in zip(native, web):
        level = a.get("level", "?")
        if "daily" in a:
            level = f"{level}, day {a['daily']}"
        for field in sorted((set(a) | set(b)) - IGNORED):
            if field not in a or field not in b:
                found.append(f"{name}: level {level}: field {field} only in the "
                             f"{'desktop' if field in a else 'browser'} result")
            elif a[field] != b[field] or type(a[field]) is not type(b[field]):
                found.append(f"{name}: level {level}: field {field}: desktop {a[field]!r}, browser {b[field]!r}")
    return found


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    native, web, content = sys.argv[1:4]
    seed = sys.argv[4] if len(sys.argv) == 5 else "7"
    levels = sorted(int(m.group(1)) for f in os.listdir(os.path.join(content, "levels"))
                    if (m := re.fullmatch(r"level(\d+)\.json", f)))
    if not levels:
        sys.exit(f"sim_same: no levels in {content}/levels")
    web_dir = os.path.dirname(os.path.abspath(web))
    env = dict(os.environ)
    env["NODE_PATH"] = "/usr/share/nodejs"

    def node(args):
        # The browser build finds its content where the page has it: in its packed data file.
        return ["node", "--no-experimental-fetch", os.path.abspath(web), "sim"] + args

    problems = []
    cases = [(f"level {n} on its own", ["--level", str(n)]) for n in levels]
    cases.append(("all levels in a row", ["--all-levels"]))
    for name, args in cases:
        args = args + ["--seed", seed]
        with tempfile.TemporaryDirectory() as data:
            a = run([native, "sim", *args, "--content", content, "--data-dir", data], f"desktop sim {name}")
        b = run(node(args), f"browser sim {name}", cwd=web_dir, env=env)
        found = differences(name, a, b)
        problems += found
        print(f"sim_same: {name}: {'same' if not found else 'DIFFERENT'} ({len(a)} result(s))")
    problems += dailies(native, content, node, web_dir, env)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(f"sim_same: {len(problems)} difference(s) between the desktop and the browser build")
    print(f"sim_same: levels {levels[0]}..{levels[-1]} give the same results on both builds (seed {seed})")


def dailies(native, content, node, web_dir, env):
    """The same days on both builds; and from one day to the next another field, or another battle."""
    problems = []
    for level in DAILY_LEVELS:
        name = f"the daily battlefields of {', '.join(DAYS)} for a player on level {level}"
        args = ["--daily", ",".join(DAYS), "--level", str(level), "--pilot", "auto"]
        with tempfile.TemporaryDirectory() as data:
            a = run([native, "sim", *args, "--content", content, "--data-dir", data], f"desktop sim {name}")
        b = run(node(args), f"browser sim {name}", cwd=web_dir, env=env)
        found = differences(name, a, b)
        if [r.get("daily") for r in a] != DAYS:
            found.append(f"{name}: the desktop build played {[r.get('daily') for r in a]}")
        layouts = [r.get("layout") for r in a]
        if len(set(layouts)) < 2:
            found.append(f"{name}: every day drew layout {layouts[0]}")
        if len({r.get("seed") for r in a}) != len(DAYS):
            found.append(f"{name}: two days share a seed: {[r.get('seed') for r in a]}")
        problems += found
        print(f"sim_same: daily, level {level}: {'same' if not found else 'DIFFERENT'} "
              f"(layouts {', '.join(str(n) for n in layouts)})")
    return problems


if __name__ == "__main__":
    main()
