#!/bin/sh
# Every day's battlefield of a year, for a player on each band of levels, flown by the autopilot:
# all must be won. Too long for CI (about 1100 battles); run by hand or in a nightly job.
#     tools/daily_year.sh [SKYRAID]
set -e
here=$(dirname "$0")
exec python3 "$here/../tests/sim/check_daily.py" "${1:-$here/../build/dev/app/skyraid}" year
