#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""tools/hijriTable.py refuses data that are not a calendar: each fault below, made in a copy of
data/, stops it with a message naming the line; the data as committed pass and give the
committed table."""

import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "hijriTable.py")
RECORD = "iran-lunar-hijri-month-starts.txt"
PREDICTED = "iran-lunar-hijri-predicted.txt"
HOLIDAYS = "iran-official-holidays.txt"


def run(data):
    return subprocess.run([sys.executable, TOOL, "--check", "--data", data],
                          capture_output=True, text=True)


def edit(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        raise AssertionError(f"{old!r} not in {path}")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new, 1))


# (file, text, replacement, what the message says)
FAULTS = [
    (RECORD, "1265/2 1848-12-28", "1265/2 1848-12-29", "has 31 days"),      # a month of 31 days
    (RECORD, "1265/2 1848-12-28", "1265/2 1848-12-25", "has 27 days"),
    (RECORD, "1265/3 1849-01-26 amirkabir\n", "", "where 1265/3 was due"),  # a month missing
    (RECORD, "1265/2 1848-12-28", "1265/13 1848-12-28", "where 1265/2 was due"),
    (RECORD, "1265/2 1848-12-28 amirkabir", "1265/2 1848-12-28 amirkbir", "unknown source"),
    (RECORD, "1265/2 1848-12-28 amirkabir", "1265/2 1848-12-28 predicted", "a predicted month"),
    (RECORD, "1265/2 1848-12-28", "1265/2 1848-02-30", "day is out of range"),
    (RECORD, "1448/10 2027-03-10 calendar-center-1405", "1448/10 2027-03-10 calendar-center",
     "observed after published"),
    (PREDICTED, "1448/11 ", "*1448/11 ", "only an observed month"),
    (PREDICTED, "predicted\n1448/12 ", "calendar-center\n1448/12 ", "a observed month in this file"),
    (HOLIDAYS, "lunar 2/last |", "solar 2/last |", "'last' is for lunar months"),
    (HOLIDAYS, "lunar 1/9 ", "lunar 1/30 ", "is not in every such month"),
    (HOLIDAYS, "solar 1/13 ", "solar 1/1 ", "listed twice"),
    (HOLIDAYS, "| Tasua |", "| Tasua", "not CALENDAR MONTH/DAY"),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        clean = os.path.join(work, "clean")
        shutil.copytree(os.path.join(ROOT, "data"), clean)
        result = run(clean)
        if result.returncode != 0:
            print(f"the committed data fail: {result.stderr}")
            failures += 1
        # The end of the prediction cut short: the table must reach 1501/1.
        faults = FAULTS + [(PREDICTED, None, None, "not with 1501/1")]
        for i, (name, old, new, message) in enumerate(faults):
            data = os.path.join(work, f"fault{i}")
            shutil.copytree(clean, data)
            path = os.path.join(data, name)
            if old is None:
                with open(path, encoding="utf-8") as f:
                    lines = f.readlines()
                with open(path, "w", encoding="utf-8") as f:
                    f.writelines(lines[:-1])
            else:
                edit(path, old, new)
            result = run(data)
            if result.returncode == 0 or message not in result.stderr:
                print(f"{name}: {old!r} -> {new!r}: exit {result.returncode}, {result.stderr!r}; "
                      f"expected a failure saying {message!r}")
                failures += 1
    print(f"{len(FAULTS) + 2 - failures} of {len(FAULTS) + 2} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
