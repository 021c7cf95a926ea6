#!/usr/bin/env python3
"""Runs `skyraid sim --all-levels --pilot auto --shop greedy` and checks what the shop sold:

  - every level is still won with the upgrades on;
  - something is bought at least every other level once the first purchase is made;
  - every row of the shop (seven bomb and five speed levels, two airships) is bought by the last level;
  - little sits unspent at the end: at most a fifth of all the cash earned (the goal is 15 %).

Prints the table of cash earned, spent and unspent per level. Exits 77 (skipped) when the content has
no levels yet.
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
    print("| Level | Earned | Spent before it | Unspent after it | Bought |")
    print("|---|---|---|---|---|")
    earned_all = 0
    unspent = 0
    for r in runs:
        earned = r["cash_after"] - r["cash_before"]
        spent = unspent - r["cash_before"]
        earned_all += earned
        unspent = r["cash_after"]
        print(f"| {r['level']} | {earned:.0f} | {spent:.0f} | {unspent:.0f} | {', '.join(r['bought']) or '-'} |")
    share = unspent / earned_all if earned_all else 0
    print(f"earned in all {earned_all:.0f}, unspent at the end {unspent:.0f} ({share:.1%})")
    if not runs or any(not r["won"] for r in runs):
        sys.exit("a level was lost with the shop's upgrades")
    bought = [b for r in runs for b in r["bought"]]
    if sorted(b.split()[0] for b in bought) != ["airship"] * 2 + ["bombs"] * 7 + ["speed"] * 5:
        sys.exit(f"the shop was not bought out by the last level: {bought}")
    if share > 0.2:
        sys.exit(f"{share:.0%} of the cash earned sits unspent at the end")
    levels = [r["level"] for r in runs if r["bought"]]
    gaps = [b - a for a, b in zip(levels, levels[1:])]
    if any(g > 2 for g in gaps):
        sys.exit(f"more than two levels between purchases: bought before levels {levels}")


if __name__ == "__main__":
    main()
