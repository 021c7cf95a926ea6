#!/usr/bin/env python3
"""Runs `skyraid sim --all-levels --pilot auto --shop greedy` and checks what the shop sold:

  - every level is still won with the upgrades on;
  - something is bought at least every other level once the first purchase is made;
  - the shop is bought out (three bomb and three speed levels, two airships) by the last level.

Exits 77 (skipped) when the content has no levels yet.
"""
import json
import subprocess
import sys
import tempfile

SKIP = 77


def main():
    skyraid = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="skyraid-shop-test-") as data:
        done = subprocess.run([skyraid, "sim", "--data-dir", data, "--all-levels", "--pilot", "auto",
                               "--shop", "greedy", "--max-seconds", "430"], capture_output=True, text=True)
    if done.returncode == SKIP:
        print("skipped: " + done.stderr.strip())
        sys.exit(SKIP)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        sys.exit(f"skyraid sim exited with {done.returncode}")
    runs = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    for r in runs:
        print(r["level"], r["won"], r["cash_before"], r["cash_after"], r["bought"])
    if not runs or any(not r["won"] for r in runs):
        sys.exit("a level was lost with the shop's upgrades")
    bought = [b for r in runs for b in r["bought"]]
    if sorted(b.split()[0] for b in bought) != ["airship"] * 2 + ["bombs"] * 3 + ["speed"] * 3:
        sys.exit(f"the shop was not bought out by the last level: {bought}")
    levels = [r["level"] for r in runs if r["bought"]]
    gaps = [b - a for a, b in zip(levels, levels[1:])]
    if any(g > 2 for g in gaps):
        sys.exit(f"more than two levels between purchases: bought before levels {levels}")


if __name__ == "__main__":
    main()
