#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the committed table of the observed Persian calendar against a second astronomy
library: PyEphem (Debian's python3-ephem, the libastro of XEphem: VSOP87 for the Sun, its own
precession, nutation and Delta T), where the table was made with ERFA.

For every year of the table it finds the March equinox with PyEphem (the Sun's apparent right
ascension of date crossing 0, in UT through PyEphem's own Delta T), applies the same rule (the
year begins on the day, at UTC+3:30, of an equinox before 12:00, else on the next day) and
compares the first day with the table's. They may differ only in the years the table lists as
near noon (equinox within 10 minutes of 12:00 Iran Standard Time).

Measured when the table was made, over the years 1 to 3178: the two libraries' equinoxes in TT
lie at most 4.4 minutes apart (at most 18 s over the years 1300 to 1500, growing to 1.5 min by
Persian year 1 and to 4.4 min by 3178), and the two Delta T models differ by at most 23 s
(PyEphem's follows Espenak and Meeus too outside its table of observed values), so that the
equinoxes in UT also lie at most 4.4 minutes apart (40 s over the years 1300 to 1500). Each library is therefore used with its own
Delta T, and the 10-minute margin holds everywhere; the year starts differ in 2782, 2848 and
2980, all near-noon years.
"""

import math
import os
import re
import sys

import ephem

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "include",
                      "persiandate", "detail", "observedTable.h")
DUBLIN_JD = 2415020.0  # PyEphem counts days from Julian day 2415020 (1899-12-31 12:00)
IRAN_STANDARD_TIME_DAYS = 3.5 / 24


def read_table():
    text = open(HEADER, encoding="utf-8").read()

    def scalar(name):
        return int(re.search(rf"\b{name} = (-?\d+);", text).group(1))

    def array(name):
        body = re.search(rf"\b{name}\{{(.*?)\}};", text, re.S).group(1)
        return [int(v, 0) for v in re.findall(r"0x[0-9a-f]+|-?\d+", body)]

    first, last, per_word = scalar("FirstYear"), scalar("LastYear"), scalar("YearsPerWord")
    words, word_days = array("LongYears"), array("WordFirstDays")
    starts = {}
    for w, (bits, day) in enumerate(zip(words, word_days)):
        for k in range(per_word):
            year = first + per_word * w + k
            if year > last + 1:
                break
            starts[year] = day
            day += 366 if bits >> k & 1 else 365
    if starts[last + 1] != scalar("EndDay"):
        raise AssertionError("the table's EndDay disagrees with its bits")
    return first, last, starts, set(array("NearNoonYears"))


def gregorian(day):
    # Proleptic Gregorian date of day n (Julian day n + 0.5), by the civil-from-days algorithm.
    z = day - 1721119
    era = z // 146097
    doe = z - era * 146097
    yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
    doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
    mp = (5 * doy + 2) // 153
    d = doy - (153 * mp + 2) // 5 + 1
    m = mp + 3 if mp < 10 else mp - 9
    return f"{yoe + era * 400 + (m <= 2):04d}-{m:02d}-{d:02d}"


def pyephem_year_start(persian_year):
    gregorian_year = persian_year + 621
    # A date three weeks before the equinox, as a number: PyEphem reads date text before 1582
    # in the Julian calendar.
    guess = 2451623.80984 + 365.242374 * (gregorian_year - 2000) - 21
    equinox = ephem.next_vernal_equinox(ephem.Date(guess - DUBLIN_JD))
    return math.floor(float(equinox) + DUBLIN_JD + IRAN_STANDARD_TIME_DAYS)


def main():
    first, last, starts, near_noon = read_table()
    if gregorian(starts[1404]) != "2025-03-21":  # the check's own date arithmetic
        raise AssertionError("1 Farvardin 1404 is not 2025-03-21 in the table")
    failures, allowed = [], []
    for year in range(first, last + 2):
        theirs = pyephem_year_start(year)
        if theirs == starts[year]:
            continue
        line = (f"year {year}: table {gregorian(starts[year])}, PyEphem {gregorian(theirs)}")
        (allowed if year in near_noon and abs(theirs - starts[year]) == 1 else failures).append(line)
    print(f"Compared {last + 2 - first} year starts, {first} to {last + 1}, with PyEphem "
          f"{ephem.__version__}.")
    for line in allowed:
        print("differs in a near-noon year (allowed):", line)
    for line in failures:
        print("DIFFERS outside the near-noon years:", line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
