#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The persiandate module's speed against pandas' own date fields and Debian's convertdate.

Run by hand, from the build tree (scripts/build makes it):

    PYTHONPATH=build/python /usr/bin/python3 python/bench/benchmark.py

Prints a Markdown table: for each case the best of several runs, and the ratio to its baseline
with the bound the module keeps. One million days spread over 1900-2100, as datetime64[D] and
as the pandas Series of them (which holds nanoseconds).
"""

import argparse
import datetime as dt
import platform
import timeit

import numpy as np
import pandas as pd

import persiandate


def best(call, number: int, repeat: int) -> float:
    """The best time of one call, in seconds, over repeat runs of number calls."""
    return min(timeit.repeat(call, number=number, repeat=repeat)) / number


def main() -> None:
    """Times every case and prints the table."""
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=1_000_000, help="values in the column")
    parser.add_argument("--repeat", type=int, default=5, help="runs of each case; the best counts")
    args = parser.parse_args()

    rng = np.random.default_rng(1404)
    first, last = np.datetime64("1900-01-01"), np.datetime64("2100-12-31")
    offsets = rng.integers(0, (last - first).astype(int) + 1, size=args.size)
    days = first + offsets.astype("timedelta64[D]")
    s = pd.Series(days)

    rows = []

    def case(name, call, baseline_name, baseline, bound, number=1):
        """Times a call and its baseline and keeps the row."""
        took = best(call, number, args.repeat)
        base = best(baseline, number, args.repeat)
        rows.append((name, took, baseline_name, base, took / base, bound))

    case("to_persian(datetime64[D] array)", lambda: persiandate.to_persian(days),
         "s.dt.year, .month, .day", lambda: (s.dt.year, s.dt.month, s.dt.day), "<= 1.5")
    case("to_persian(Series) -> DataFrame", lambda: persiandate.to_persian(s),
         "s.dt.year, .month, .day", lambda: (s.dt.year, s.dt.month, s.dt.day), "<= 1.5")
    case('format(values, "%Y/%m/%d")', lambda: persiandate.format(days, "%Y/%m/%d"),
         's.dt.strftime("%Y/%m/%d")', lambda: s.dt.strftime("%Y/%m/%d"), "<= 1.0")
    case('s.persian.strftime("%Y/%m/%d")', lambda: s.persian.strftime("%Y/%m/%d"),
         's.dt.strftime("%Y/%m/%d")', lambda: s.dt.strftime("%Y/%m/%d"), "<= 1.0")

    # Days off: the engine's table against the Fridays and an isin of every known year's holidays.
    holiday_days = pd.concat([persiandate.holidays(year).day
                              for year in range(persiandate.HOLIDAYS_FIRST_YEAR, persiandate.HOLIDAYS_LAST_YEAR + 1)])
    case("is_day_off(Series)", lambda: persiandate.is_day_off(s),
         "s.dt.day_of_week == 4 or s.isin(holidays)", lambda: (s.dt.day_of_week == 4) | s.isin(holiday_days), "<= 0.2")
    case('to_hijri(Series) -> DataFrame', lambda: persiandate.to_hijri(s, errors="coerce"),
         "to_persian(Series)", lambda: persiandate.to_persian(s), "<= 1.5")

    from convertdate import persian as convertdate_persian

    day = dt.date(2025, 3, 20)
    from_date = best(lambda: persiandate.Date.from_date(day), 200_000, args.repeat)
    convert = best(lambda: convertdate_persian.from_gregorian(2025, 3, 20), 200, args.repeat)

    print(f"{args.size:,} days, best of {args.repeat}; Python {platform.python_version()}, "
          f"numpy {np.__version__}, pandas {pd.__version__}\n")
    print("| case | time | baseline | baseline time | ratio | bound |")
    print("| --- | ---: | --- | ---: | ---: | --- |")
    for name, took, base_name, base, ratio, bound in rows:
        print(f"| `{name}` | {took * 1e3:.1f} ms | `{base_name}` | {base * 1e3:.1f} ms | {ratio:.2f} | {bound} |")
    print(f"| `Date.from_date(date)` | {from_date * 1e6:.2f} µs | "
          f"`convertdate.persian.from_gregorian` | {convert * 1e6:.0f} µs | "
          f"1/{convert / from_date:,.0f} | <= 2 µs, >= 1,000 times faster |")


if __name__ == "__main__":
    main()
