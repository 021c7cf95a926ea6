#!/usr/bin/env python3
"""The day's battlefield played headless by `skyraid sim --daily`.

    check_daily.py SKYRAID sample   60 days of 2027, spread over the year and over the three bands of
                                    levels a player may be on (3, 6, 10), each won by the autopilot;
                                    a day played twice in two processes ends the same way on the same
                                    frame on the same layout, the days do not all share one layout,
                                    none is a boss's, and a day won twice on one save pays once
    check_daily.py SKYRAID year     every day of 2027 for a player on each band: too long for CI, run by
                                    hand or a nightly job (tools/daily_year.sh)

Exits 77 (skipped) when the content has no levels yet.
"""
import datetime
import json
import sys

import check_sim

SKIP = 77
BANDS = [3, 6, 10]  # a level of each band of four layouts


def sim(skyraid, *args):
    """The autopilot's runs of `skyraid sim ARGS` in a fresh data folder, a JSON object each."""
    return check_sim.sim(skyraid, "--pilot", "auto", *args)


def days(count):
    first = datetime.date(2027, 1, 1)
    return [first + datetime.timedelta(days=i * 365 // count) for i in range(count)]


def play(skyraid, dates, level):
    runs = sim(skyraid, "--daily", ",".join(d.isoformat() for d in dates), "--level", str(level))
    if len(runs) != len(dates):
        sys.exit(f"{len(dates)} days asked for, {len(runs)} played")
    return runs


def won_all(runs):
    lost = [r for r in runs if not r["won"]]
    for r in lost:
        print(f"lost: {r['daily']} (level {r['level']}, layout {r['layout']}): {r['reason']}")
    return not lost


def main():
    skyraid, check = sys.argv[1], sys.argv[2]
    if check == "year":
        runs = [r for level in BANDS for r in play(skyraid, days(365), level)]
        print(f"{sum(r['won'] for r in runs)} of {len(runs)} days' battlefields won")
        sys.exit(0 if won_all(runs) else 1)
    if check != "sample":
        sys.exit(f"unknown check {check}")
    sample = days(60)
    runs = []
    for b, level in enumerate(BANDS):
        runs += play(skyraid, sample[b::len(BANDS)], level)
    for r in runs:
        print(json.dumps(r))
    ok = won_all(runs)
    # The bosses' fortresses (every fifth level) stay their levels' own.
    for r in runs:
        if r["layout"] % 5 == 0:
            print(f"{r['daily']} (level {r['level']}) flew layout {r['layout']}, a boss's")
            ok = False
    for level in BANDS:
        layouts = {r["layout"] for r in runs if r["level"] == level}
        if len(layouts) < 2:
            print(f"every day drew the same layout for level {level}: {layouts}")
            ok = False
    # The same day in another process: the same field, the same battle, the same end.
    again = play(skyraid, [sample[0]], BANDS[0])[0]
    keys = ["daily", "layout", "seed", "won", "reason", "frames", "targets_destroyed"]
    if [again[k] for k in keys] != [runs[0][k] for k in keys]:
        print(f"{sample[0]} played twice ended differently:\n  {runs[0]}\n  {again}")
        ok = False
    # The day's first win pays; the same day won again on the same save pays nothing.
    twice = play(skyraid, [sample[1], sample[1]], BANDS[0])
    if not (twice[0]["won"] and twice[0]["win_reward"] > 0 and twice[1]["win_reward"] == 0):
        print(f"{sample[1]} won twice on one save: paid {twice[0]['win_reward']}, then {twice[1]['win_reward']}")
        ok = False
    print(f"{sum(r['won'] for r in runs)} of {len(runs)} days' battlefields won")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
