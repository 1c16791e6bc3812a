#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the committed prediction of the lunar Hijri months, data/iran-lunar-hijri-predicted.txt.

- Its form: months consecutive from the one after the record's last to 1501/1, each beginning 29
  or 30 days after the one before, the first 29 or 30 days after the record's last.
- Its figures: the generator's month starts over the record's months 1400/1 to 1447/10, counted
  here against the record, are the figures the file's header gives, and they reach what the
  README promises (85 % exact, every month within a day).
- Its astronomy, against a second library, PyEphem (Debian's python3-ephem; libastro, with its
  own Moon, precession, nutation, refraction model, rising and setting, and Delta T): every new
  moon from 1400/1 to 1501/1 within 2 minutes of PyEphem's (in UT, each with its own Delta T);
  for every evening the generator looked at, sunset within 2 s, moonset within 5 s and
  Yallop's q within 0.005 (computed here from PyEphem's positions, with Yallop's own formula for
  the topocentric semidiameter); and the months of the file derived again from PyEphem's q, which
  may differ only on an evening whose q lies within that margin of the limit.

Measured when the file was made, over 2447 evenings and 1202 new moons: the new moons lie at
most 0.54 min apart, sunsets 0.11 s, moonsets 1.75 s, q 0.0026 (a change of 1' in the refraction
at the horizon moves sunset by about 6 s).
"""

import math
import os
import re
import sys

import ephem

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import hijriPrediction as generator  # noqa: E402  (after the path)

ROOT = os.path.dirname(TOOLS)
RECORD = os.path.join(ROOT, "data", "iran-lunar-hijri-month-starts.txt")
PREDICTED = os.path.join(ROOT, "data", "iran-lunar-hijri-predicted.txt")
DUBLIN_JD = 2415020.0  # PyEphem counts days from Julian day 2415020 (1899-12-31 12:00)
IST = 3.5 / 24
NEW_MOON_MINUTES = 2.0
SUNSET_SECONDS = 2.0
MOONSET_SECONDS = 5.0
Q_MARGIN = 0.005
MOON_RADIUS_KM = 1737.4
EARTH_RADIUS_KM = 6378.137
AU_KM = 149597870.7


def days_from_civil(y, m, d):
    """The day number n (Julian day n + 0.5) of a proleptic Gregorian date (days-from-civil)."""
    y -= m <= 2
    era = y // 400
    yoe = y - era * 400
    doy = (153 * (m + (-3 if m > 2 else 9)) + 2) // 5 + d - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return era * 146097 + doe + 1721119


def read(path, source=None):
    """[((year, month), day, source)] of a month-start file, in its order."""
    out = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("#"):
            continue
        match = re.fullmatch(r"\*?(\d+)/(\d+) (\d{4})-(\d\d)-(\d\d) (.+)\n", line)
        if not match:
            raise AssertionError(f"{path}: malformed line {line!r}")
        y, m, gy, gm, gd = map(int, match.groups()[:5])
        if source is not None and match.group(6) != source:
            raise AssertionError(f"{path}: {line!r} does not say {source!r}")
        out.append(((y, m), days_from_civil(gy, gm, gd), match.group(6)))
    return out


def following(month):
    y, m = month
    return (y, m + 1) if m < 12 else (y + 1, 1)


def check_form(record, predicted, failures):
    (month, day, _) = record[-1]
    for (m, d, _) in predicted:
        if m != following(month):
            failures.append(f"{m[0]}/{m[1]} follows {month[0]}/{month[1]}")
        if d - day not in (29, 30):
            failures.append(f"{m[0]}/{m[1]} begins {d - day} days after {month[0]}/{month[1]}")
        month, day = m, d
    if month != (1501, 1):
        failures.append(f"the prediction ends with {month[0]}/{month[1]}, not 1501/1")


def header_figures():
    text = open(PREDICTED, encoding="utf-8").read()
    match = re.search(r"# +1400/1 to 1447/10, (\d+) months: exact (\d+) \([\d.]+ %\), a day early "
                      r"(\d+), a day late (\d+), more (\d+)", text)
    limit = re.search(r"\(q > ([-+][\d.]+)\)", text)
    if not match or not limit:
        raise AssertionError("the prediction's header has no figures for 1400/1 to 1447/10")
    return tuple(map(int, match.groups())), float(limit.group(1))


def check_figures(record, predictor, zone, figures, failures):
    starts = {m: d for m, d, _ in record}
    counts = [0, 0, 0, 0]
    for month in generator.months_between((1400, 1), (1447, 10)):
        offset = predictor.start_near(starts[month], zone) - starts[month]
        counts[{0: 0, -1: 1, 1: 2}.get(offset, 3)] += 1
    found = (sum(counts), *counts)
    print(f"Over 1400/1 to 1447/10: {found[0]} months, exact {found[1]}, a day early {found[2]}, "
          f"a day late {found[3]}, more {found[4]}; the header says {figures}.")
    if found != figures:
        failures.append(f"the agreement is {found}, the header says {figures}")
    if found[1] < 0.85 * found[0] or found[4]:
        failures.append("the agreement falls short of 85 % exact and every month within a day")


def pyephem_new_moon(near_ut):
    return float(ephem.next_new_moon(ephem.Date(near_ut - 2 - DUBLIN_JD))) + DUBLIN_JD


def observer(ut):
    site = ephem.Observer()
    site.lat, site.lon, site.elevation = "35.6892", "51.3890", 1200
    site.pressure = 0  # airless positions; the setting horizon carries the refraction
    site.horizon = "-0:34"
    site.date = ephem.Date(ut - DUBLIN_JD)
    return site


def geocentric_altitude(body, site):
    hour_angle = float(site.sidereal_time()) - float(body.g_ra)
    lat, dec = float(site.lat), float(body.g_dec)
    return math.asin(math.sin(lat) * math.sin(dec) +
                     math.cos(lat) * math.cos(dec) * math.cos(hour_angle))


def pyephem_evening(day):
    """(sunset, moonset or None, q or None) on the evening of the day number `day` at Tehran."""
    noon = day + 1.0 - IST
    sun, moon = ephem.Sun(), ephem.Moon()
    sunset = float(observer(noon).next_setting(sun)) + DUBLIN_JD
    moonset = float(observer(sunset - 0.25).next_setting(moon)) + DUBLIN_JD
    if moonset <= sunset:
        return sunset, None, None
    site = observer(sunset + 4 / 9 * (moonset - sunset))
    sun.compute(site)
    moon.compute(site)
    arcv = math.degrees(geocentric_altitude(moon, site) - geocentric_altitude(sun, site))
    arcl = float(ephem.separation((sun.g_ra, sun.g_dec), (moon.g_ra, moon.g_dec)))
    distance = moon.earth_distance * AU_KM
    # Yallop (1997): SD' = SD (1 + sin h sin pi), from the geocentric SD and parallax pi.
    sd = math.asin(MOON_RADIUS_KM / distance) * (1 + math.sin(float(moon.alt)) *
                                                 EARTH_RADIUS_KM / distance)
    w = math.degrees(sd) * 60 * (1 - math.cos(arcl))
    q = (arcv - (11.8371 - 6.3226 * w + 0.7319 * w**2 - 0.1018 * w**3)) / 10
    return sunset, moonset, q


def check_astronomy(record, predicted, predictor, zone, failures):
    # Every new moon the generator found: those of the months 1400/1 to 1447/10 and of the
    # prediction.
    worst = 0.0
    for lunation, ours in sorted(predictor.new_moons.items()):
        minutes = abs(pyephem_new_moon(ours) - ours) * 1440
        worst = max(worst, minutes)
        if minutes > NEW_MOON_MINUTES:
            failures.append(f"new moon {lunation}: {minutes:.1f} min apart")
    print(f"New moons: at most {worst:.2f} min from PyEphem's.")

    # Every evening the generator looked at.
    worst = [0.0, 0.0, 0.0]
    ephem_evenings = {}
    for day, ours in sorted(predictor.evenings.items()):
        theirs = ephem_evenings[day] = pyephem_evening(day)
        sunset_s = abs(theirs[0] - ours.sunset) * 86400
        worst[0] = max(worst[0], sunset_s)
        if sunset_s > SUNSET_SECONDS:
            failures.append(f"sunset of day {day}: {sunset_s:.1f} s apart")
        if (ours.moonset is None) != (theirs[1] is None):
            # Only a Moon setting at the very moment of sunset may be counted otherwise.
            other = ours.moonset if ours.moonset is not None else theirs[1]
            if abs(other - ours.sunset) * 86400 > MOONSET_SECONDS:
                failures.append(f"day {day}: the Moon sets before the Sun in one library only")
            continue
        if ours.moonset is None:
            continue
        moonset_s = abs(theirs[1] - ours.moonset) * 86400
        q = abs(theirs[2] - ours.yallop_q)
        worst[1], worst[2] = max(worst[1], moonset_s), max(worst[2], q)
        if moonset_s > MOONSET_SECONDS or q > Q_MARGIN:
            failures.append(f"evening of day {day}: moonset {moonset_s:.1f} s apart, q by {q:.4f}")
    print(f"{len(ephem_evenings)} evenings: sunsets at most {worst[0]:.2f} s, moonsets "
          f"{worst[1]:.2f} s, q {worst[2]:.5f} from PyEphem's.")

    # The prediction derived again from PyEphem: a month has 29 days when the crescent is seen
    # on the evening of its 29th day or before, after the conjunction.
    day = record[-1][1]
    for month, theirs, _ in predicted:
        conjunction = pyephem_new_moon(day + 17)
        first = math.floor(conjunction + IST - 0.5)  # the day of the conjunction at Tehran
        seen, near = False, False
        for d in range(first, day + 29):
            sunset, moonset, q = ephem_evenings.get(d) or pyephem_evening(d)
            if sunset > conjunction and moonset is not None:
                seen |= q > zone.limit
                near |= abs(q - zone.limit) <= Q_MARGIN
        ours = day + (29 if seen else 30)
        if ours != theirs and not near:
            failures.append(f"{month[0]}/{month[1]}: PyEphem gives a month start a day apart")
        elif ours != theirs:
            print(f"{month[0]}/{month[1]}: a day apart with PyEphem, q within {Q_MARGIN} of the "
                  "limit (allowed)")
        day = theirs
    print(f"Derived {len(predicted)} months again from PyEphem {ephem.__version__}.")


def main():
    record = read(RECORD)
    predicted = read(PREDICTED, "predicted")
    if days_from_civil(2027, 3, 10) != record[-1][1] or record[-1][0] != (1448, 10):
        raise AssertionError("the record no longer ends with 1448/10 on 2027-03-10")
    failures = []
    check_form(record, predicted, failures)
    figures, limit = header_figures()
    zone = next(z for z in generator.ZONES if z.criterion == "yallop" and z.limit == limit)
    predictor = generator.Predictor()
    check_figures(record, predictor, zone, figures, failures)
    # The generator's evenings of the prediction too, for the comparison with PyEphem.
    if [(m, d) for m, d, _ in predicted] != [((y, m), d) for y, m, d in generator.predict(
            predictor, {m: d for m, d, _ in record}, zone)]:
        failures.append("the generator no longer writes the committed prediction")
    check_astronomy(record, predicted, predictor, zone, failures)
    for line in failures:
        print("FAILED:", line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
