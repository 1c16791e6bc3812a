#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The batch benchmark, run by hand (never by ctest): a million lines converted by `pdate -` and
# by `date -f`, the median CPU time (user + system) of five runs each, and their ratio, which
# is to stay at or below 0.2. Rows: ISO dates (1950 onwards), Persian dates, and relative lines
# as date -d reads them ("3 days ago", "1404/1/1 +10 days", "next friday"), which both programs
# read line by line.
#
# Usage: batchBench.sh PDATE [LINES]
set -euo pipefail
pdate=$1
lines=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C TZ=UTC PDATE_TODAY=2026-12-22

python3 - "$work" "$lines" <<'PY'
import datetime, sys
work, n = sys.argv[1], int(sys.argv[2])
start = datetime.date(1950, 1, 1)
with open(f"{work}/iso", "w") as f:
    for i in range(n):
        f.write((start + datetime.timedelta(days=i % 50000)).isoformat() + "\n")
phrases = ["3 days ago", "2026-12-22 +10 days", "next friday", "2 weeks ago", "tomorrow"]
with open(f"{work}/relative", "w") as f:
    for i in range(n):
        f.write(phrases[i % len(phrases)] + "\n")
PY
"$pdate" - <"$work/iso" >"$work/persian"

median() {  # COMMAND...: the median CPU seconds of five runs
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f "%U %S" "$@" 2>&1 >/dev/null | awk '{ print $1 + $2 }'
    done | sort -n | sed -n 3p
}
printf '%-10s %10s %10s %7s\n' input pdate "date -f" ratio
for row in iso persian relative; do
    ours=$(median "$pdate" -f "$work/$row")
    # date -f reads Persian dates as no dates; its time for the ISO lines stands in for them.
    theirs=$(median date -f "$work/$([ "$row" = persian ] && echo iso || echo "$row")")
    printf '%-10s %9ss %9ss %7.3f\n' "$row" "$ours" "$theirs" \
        "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print (b > 0 ? a / b : 0) }')"
done
