#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Predicts the months of the lunar Hijri calendar as observed in Iran beyond the record.

A month of Iran's lunar Hijri calendar begins on the day after the evening on which the new
crescent is seen, and a month has 29 or 30 days. This generator predicts that evening:

1. The new moon (conjunction): the moment the Moon's and the Sun's apparent geocentric ecliptic
   longitudes of date are equal. Positions from ERFA (Debian's python3-erfa), in Terrestrial Time:
   - the Sun: eraEpv00 with light time and eraAb (annual aberration), as for the equinoxes of the
     observed solar calendar (tools/persianObservedTable.py, whose functions this one uses);
   - the Moon: eraMoon98 (Meeus, "Astronomical Algorithms", 2nd ed. 1998, chapter 47: the
     truncated ELP-2000/82 series, geometric, in the GCRS), taken at t - tau with tau the light
     time. The Earth and the Moon share the annual velocity, so that the annual aberration of
     the Moon and the Earth's motion during tau cancel (Explanatory Supplement to the
     Astronomical Almanac, 3rd ed., 2013, on apparent places: the apparent direction of a body of
     the solar system is that of its position at the retarded time, aberrated by the observer's
     velocity relative to it); what remains is the light time alone;
   - eraPn06a: frame bias, IAU 2006 precession and IAU 2000A nutation to the true equator and
     equinox of date, and the true obliquity to the ecliptic of date.
   Times in TT become UT by the Delta T polynomials of Espenak and Meeus (2006), the observed
   table's model; Iran Standard Time is UT + 3 h 30 min.
2. For the evening of the conjunction's day (when the Sun sets after the conjunction) and the
   evenings after it, at Tehran (35.6892 N, 51.3890 E; 1200 m, which only places the observer),
   - sunset and moonset: the moment the upper limb is at apparent altitude 0 on the astronomical
     horizon, that is the centre's geometric topocentric altitude is -(34' + semidiameter), 34'
     being the standard refraction at the horizon (Meeus 1998, chapter 15, "Rising, Transit and
     Setting"; the Explanatory Supplement's rising and setting), the semidiameters from the
     bodies' radii (the Sun 696 000 km, the Moon 1737.4 km) and their topocentric distances;
   - the topocentric positions: the geocentric positions of date less the observer's geocentric
     position (eraGd2gc on WGS84, rotated by the Greenwich apparent sidereal time eraGst06a;
     UT1 is taken for UT, polar motion and diurnal aberration, each under 0.5", are left out);
     altitudes by eraHd2ae;
   - the best time, Tb = sunset + 4/9 of the lag (moonset - sunset) (Yallop 1997),
     and at Tb the airless (geometric) altitudes and the elongation ARCL of the centres;
   - Odeh's V (Odeh, "New criterion for lunar crescent visibility", Experimental Astronomy 18,
     39-64, the volume of 2004, published 2006): with ARCV the difference of the Moon's and the
     Sun's topocentric airless altitudes and W = SD (1 - cos ARCL) the topocentric crescent width
     in minutes of arc (SD the Moon's topocentric semidiameter, ARCL topocentric),
       V = ARCV - (-0.1018 W^3 + 0.7319 W^2 - 6.3226 W + 7.1651);
     zones: V >= 5.65 seen by the naked eye; 2 <= V < 5.65 seen with optical aid, and may be
     seen by the naked eye; -0.96 <= V < 2 seen with optical aid only; below, not seen;
   - Yallop's q (Yallop, "A method for predicting the first sighting of the new crescent moon",
     NAO Technical Note 69, 1997): with ARCV and ARCL geocentric and
     W' = SD' (1 - cos ARCL) with SD' topocentric,
       q = (ARCV - (11.8371 - 6.3226 W' + 0.7319 W'^2 - 0.1018 W'^3)) / 10;
     zones A q > +0.216, B > -0.014, C > -0.160, D > -0.232, E > -0.293, F below.
   No crescent is seen on an evening on which the Sun sets before the conjunction or the Moon
   sets before the Sun.
3. A month begins on the day after the first evening on which the crescent is deemed visible,
   by the zone chosen. Beyond the record, each month begins 29 or 30 days after the one before
   it: the day after the evening of its 29th day when the crescent is deemed visible that
   evening (or was already on one before it), else the day after its 30th day.

The zone is chosen on the record: every published zone of both criteria is tried (8 in all),
and the one that agrees exactly most often with the record over 1400/1 to 1447/10 is used; the
record over 1350/1 to 1399/12 is an out-of-sample check. No other parameter is tuned.

Writes data/iran-lunar-hijri-predicted.txt and the README's block of agreement figures.
With --check, writes nothing and fails when either differs from what it would write; with
--report, also prints every zone's agreement and the months on which the chosen one differs.
Run it with Debian's /usr/bin/python3, which has python3-erfa and python3-numpy.
"""

import argparse
import math
import os
import re
import sys
from dataclasses import dataclass

import erfa
import numpy as np

import generatedFiles
import persianObservedTable as solar

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORD = os.path.join(ROOT, "data", "iran-lunar-hijri-month-starts.txt")
OUTPUT = os.path.join(ROOT, "data", "iran-lunar-hijri-predicted.txt")
README = os.path.join(ROOT, "README.md")
README_BEGIN = "<!-- lunar month prediction: generated by tools/hijriPrediction.py -->"
README_END = "<!-- end of lunar month prediction -->"

LAST_MONTH = (1501, 1)  # the last month predicted: its start gives the length of 1500/12
IN_SAMPLE = ((1400, 1), (1447, 10))
OUT_OF_SAMPLE = ((1350, 1), (1399, 12))

J2000 = solar.J2000
DAYSEC = erfa.DAYSEC
AU_KM = erfa.DAU / 1000.0
AU_LIGHT_TIME_DAYS = solar.AU_LIGHT_TIME_DAYS
IRAN_STANDARD_TIME_DAYS = solar.IRAN_STANDARD_TIME_DAYS  # UTC+3:30

# Tehran; the height only places the observer (the horizon is the astronomical one, no dip).
LATITUDE = math.radians(35.6892)
LONGITUDE = math.radians(51.3890)
HEIGHT_M = 1200.0
_OBSERVER_ITRS = erfa.gd2gc(1, LONGITUDE, LATITUDE, HEIGHT_M) / erfa.DAU  # WGS84, in au
OBSERVER_AXIAL = math.hypot(_OBSERVER_ITRS[0], _OBSERVER_ITRS[1])  # distance from the axis
OBSERVER_POLAR = float(_OBSERVER_ITRS[2])

ARCMIN = math.radians(1 / 60)
HORIZON_REFRACTION = 34 * ARCMIN
SUN_RADIUS_AU = 696000.0 / AU_KM
MOON_RADIUS_AU = 1737.4 / AU_KM
SYNODIC_MONTH = 29.530588861  # days, mean (Meeus 1998, equation 49.1)
SIDEREAL_RATE = 2 * math.pi * 1.00273781191135448  # Earth's rotation, radians a UT day


# -- Positions ------------------------------------------------------------------------------

def tt_from_ut(ut):
    """TT, as days from J2000, of the Julian date ut (UT)."""
    return ut - J2000 + solar.delta_t_seconds(solar.decimal_year(ut)) / DAYSEC


def moon_geocentric(tt):
    """The Moon's apparent geocentric position in the GCRS, in au, at tt (TT, days from J2000):
    its geometric position at the time the light left it (see the module's comment)."""
    position = erfa.moon98(J2000, tt)["p"]
    light_time = float(np.linalg.norm(position)) * AU_LIGHT_TIME_DAYS  # about 1.3 s
    return erfa.moon98(J2000, tt - light_time)["p"]


def sun_geocentric(tt):
    """The Sun's apparent geocentric position in the GCRS, in au (direction with light time and
    aberration, geometric distance), at tt (TT, days from J2000)."""
    direction, distance = solar.sun_apparent(tt)
    return direction * distance


def elongation_in_longitude(tt):
    """The Moon's apparent ecliptic longitude less the Sun's, of date, in (-pi, pi]."""
    rbpn, obliquity = solar.true_of_date(tt)
    moon = solar.ecliptic_longitude(rbpn @ moon_geocentric(tt), obliquity)
    sun = solar.ecliptic_longitude(rbpn @ sun_geocentric(tt), obliquity)
    return math.remainder(moon - sun, 2 * math.pi)


def secant(f, a, b, tolerance=1e-7, what="a root"):
    """The root of f near a and b by the secant method (f smooth and monotonic there); the
    tolerance in days (1e-7: 9 ms)."""
    fa, fb = f(a), f(b)
    for _ in range(40):
        if fb == fa:
            return b
        a, fa, b = b, fb, b - fb * (b - a) / (fb - fa)
        if abs(b - a) < tolerance:
            return b
        fb = f(b)
    raise RuntimeError(f"no convergence for {what} near {a}")


def new_moon_ut(lunation):
    """The conjunction in longitude of the mean new moon number `lunation` (0: 2000-01-06) as a
    Julian date in UT."""
    # The mean new moon (Meeus 1998, equation 49.1) as the first guess, in TT.
    guess = 2451550.09766 + SYNODIC_MONTH * lunation - J2000
    tt = secant(elongation_in_longitude, guess, guess + 0.01, what="the new moon")
    jd_tt = J2000 + tt
    return jd_tt - solar.delta_t_seconds(solar.decimal_year(jd_tt)) / DAYSEC


def local_day(ut):
    """The day number n of the day, in Iran Standard Time, in which the Julian date ut (UT)
    falls: day n runs over the Julian dates n + 0.5 to n + 1.5."""
    return math.floor(ut + IRAN_STANDARD_TIME_DAYS - 0.5)


def lunation_near(day):
    """The number of the mean new moon nearest the day number `day`."""
    return round((day + 0.5 - 2451550.09766) / SYNODIC_MONTH)


@dataclass
class Sky:
    """The Sun and the Moon seen from Tehran at one moment: geocentric and topocentric positions
    of date (au), and the local apparent sidereal time (radians)."""
    sun: np.ndarray
    moon: np.ndarray
    sun_topo: np.ndarray
    moon_topo: np.ndarray
    sidereal: float


def sky(ut, rbpn):
    """The sky at the Julian date ut (UT), with rbpn the GCRS-to-true-of-date matrix of the
    evening (it changes by less than 0.03" in a few hours)."""
    tt = tt_from_ut(ut)
    gast = erfa.gst06(ut, 0.0, J2000, tt, rbpn)  # UT1 taken for UT
    local = gast + LONGITUDE
    observer = np.array([OBSERVER_AXIAL * math.cos(local), OBSERVER_AXIAL * math.sin(local),
                         OBSERVER_POLAR])
    sun = rbpn @ sun_geocentric(tt)
    moon = rbpn @ moon_geocentric(tt)
    return Sky(sun, moon, sun - observer, moon - observer, local)


def altitude(vector, sidereal):
    """The altitude in radians of a vector of date against Tehran's horizon (the plane normal to
    the WGS84 vertical), at the local apparent sidereal time."""
    x, y, z = vector
    right_ascension = math.atan2(y, x)
    declination = math.atan2(z, math.hypot(x, y))
    _, elevation = erfa.hd2ae(sidereal - right_ascension, declination, LATITUDE)
    return float(elevation)


def semidiameter(radius, vector):
    return math.asin(radius / float(np.linalg.norm(vector)))


def below_horizon(vector, sidereal, radius):
    """The centre's topocentric geometric altitude less that of setting, -(34' + SD)."""
    return altitude(vector, sidereal) + HORIZON_REFRACTION + semidiameter(radius, vector)


def angle(a, b):
    return math.atan2(float(np.linalg.norm(np.cross(a, b))), float(np.dot(a, b)))


def setting_guess(vector, sidereal, threshold, rate):
    """A first guess of how long from now a body at `vector` sets (days), from its hour angle."""
    x, y, z = vector
    declination = math.atan2(z, math.hypot(x, y))
    hour_angle = math.remainder(sidereal - math.atan2(y, x), 2 * math.pi)
    cos_h0 = ((math.sin(threshold) - math.sin(LATITUDE) * math.sin(declination)) /
              (math.cos(LATITUDE) * math.cos(declination)))
    h0 = math.acos(max(-1.0, min(1.0, cos_h0)))
    return (h0 - hour_angle) / rate


@dataclass
class Evening:
    """What the criteria need of one evening at Tehran (times as Julian dates in UT)."""
    day: int  # the day number n (Julian day n + 0.5 begins it in Iran Standard Time)
    sunset: float
    moonset: float | None  # None: the Moon sets before the Sun
    odeh_v: float | None = None
    yallop_q: float | None = None


def evening(day):
    """Sunset, moonset and the criteria's values at the best time on the evening of `day`."""
    noon_ist = day + 1.0 - IRAN_STANDARD_TIME_DAYS  # 12:00 Iran Standard Time, as UT
    rbpn, _ = solar.true_of_date(tt_from_ut(noon_ist + 0.25))

    def sun_low(ut):
        s = sky(ut, rbpn)
        return below_horizon(s.sun_topo, s.sidereal, SUN_RADIUS_AU)

    def moon_low(ut):
        s = sky(ut, rbpn)
        return below_horizon(s.moon_topo, s.sidereal, MOON_RADIUS_AU)

    start = sky(noon_ist + 0.25, rbpn)  # 18:00 IST
    guess = noon_ist + 0.25 + setting_guess(start.sun_topo, start.sidereal,
                                            -50 * ARCMIN, SIDEREAL_RATE)
    sunset = secant(sun_low, guess, guess + 0.002, what="sunset")
    at_sunset = sky(sunset, rbpn)
    if below_horizon(at_sunset.moon_topo, at_sunset.sidereal, MOON_RADIUS_AU) <= 0:
        return Evening(day, sunset, None)
    moon_rate = SIDEREAL_RATE - 2 * math.pi / 27.321661  # less the Moon's mean motion
    guess = sunset + max(0.001, setting_guess(at_sunset.moon_topo, at_sunset.sidereal,
                                              -50 * ARCMIN, moon_rate))
    moonset = secant(moon_low, guess, guess + 0.002, what="moonset")
    if moonset <= sunset:
        return Evening(day, sunset, None)
    best = sky(sunset + 4 / 9 * (moonset - sunset), rbpn)  # Yallop's best time

    # Odeh (2006): ARCV and ARCL topocentric and airless, W = SD (1 - cos ARCL) with the Moon's
    # topocentric semidiameter SD in minutes of arc, and V = ARCV - (the cubic in W).
    sun_alt = altitude(best.sun_topo, best.sidereal)
    moon_alt = altitude(best.moon_topo, best.sidereal)
    sd = semidiameter(MOON_RADIUS_AU, best.moon_topo) / ARCMIN
    arcv = math.degrees(moon_alt - sun_alt)
    width = sd * (1 - math.cos(angle(best.sun_topo, best.moon_topo)))
    odeh_v = arcv - (-0.1018 * width**3 + 0.7319 * width**2 - 6.3226 * width + 7.1651)

    # Yallop (1997): ARCV and ARCL geocentric (the geocentric directions against Tehran's
    # horizon), W' = SD' (1 - cos ARCL) with SD' topocentric, q = (ARCV - (the cubic in W')) / 10.
    sun_alt_geo = altitude(best.sun, best.sidereal)
    moon_alt_geo = altitude(best.moon, best.sidereal)
    arcv_geo = math.degrees(moon_alt_geo - sun_alt_geo)
    w = sd * (1 - math.cos(angle(best.sun, best.moon)))
    yallop_q = (arcv_geo - (11.8371 - 6.3226 * w + 0.7319 * w**2 - 0.1018 * w**3)) / 10
    return Evening(day, sunset, moonset, odeh_v, yallop_q)


# -- The criteria's zones -------------------------------------------------------------------

@dataclass(frozen=True)
class Zone:
    name: str
    criterion: str  # "odeh" or "yallop"
    limit: float
    strict: bool  # Yallop's zones are open below (q > limit), Odeh's closed (V >= limit)

    def visible(self, ev):
        if ev.moonset is None:
            return False
        value = ev.odeh_v if self.criterion == "odeh" else ev.yallop_q
        return value > self.limit if self.strict else value >= self.limit

    def describe(self):
        symbol = "q >" if self.criterion == "yallop" else "V >="
        return f"{self.name} ({symbol} {self.limit:+.3f})"


ZONES = (
    Zone("Odeh A, seen by the naked eye", "odeh", 5.65, False),
    Zone("Odeh A-B, seen with optical aid, may be by the naked eye", "odeh", 2.00, False),
    Zone("Odeh A-C, seen with optical aid", "odeh", -0.96, False),
    Zone("Yallop A, easily visible", "yallop", 0.216, True),
    Zone("Yallop A-B, visible under perfect conditions", "yallop", -0.014, True),
    Zone("Yallop A-C, may need optical aid", "yallop", -0.160, True),
    Zone("Yallop A-D, will need optical aid", "yallop", -0.232, True),
    Zone("Yallop A-E, above the Danjon limit", "yallop", -0.293, True),
)


class Predictor:
    """Caches the new moons and the evenings, which every zone shares."""

    def __init__(self):
        self.evenings = {}
        self.new_moons = {}

    def evening(self, day):
        if day not in self.evenings:
            self.evenings[day] = evening(day)
        return self.evenings[day]

    def new_moon(self, lunation):
        if lunation not in self.new_moons:
            self.new_moons[lunation] = new_moon_ut(lunation)
        return self.new_moons[lunation]

    def month_start(self, lunation, zone):
        """The day after the first evening, after the conjunction, on which the crescent is
        deemed visible."""
        conjunction = self.new_moon(lunation)
        day = local_day(conjunction)
        for d in range(day, day + 6):
            ev = self.evening(d)
            if ev.sunset > conjunction and zone.visible(ev):
                return d + 1
        raise RuntimeError(f"no crescent within five days of the new moon {lunation}")

    def start_near(self, day, zone):
        """The predicted start of the month whose record start is `day`."""
        return self.month_start(lunation_near(day - 1.5), zone)


# -- The record, the agreement, the prediction ---------------------------------------------

LINE = re.compile(r"^\*?(\d+)/(\d+) (\d{4})-(\d\d)-(\d\d) \S")


def day_number(year, month, day):
    mjd0, mjd = erfa.cal2jd(year, month, day)
    return int(round(mjd0 + mjd - 0.5))


def gregorian(day):
    y, m, d, _ = erfa.jd2cal(day + 0.5, 0.0)
    return f"{int(y):04d}-{int(m):02d}-{int(d):02d}"


def read_record(path=RECORD):
    """{(year, month): day number} of the record's month starts."""
    starts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            match = LINE.match(line)
            if not match:
                raise RuntimeError(f"{path}: cannot read {line!r}")
            y, m, gy, gm, gd = map(int, match.groups())
            starts[(y, m)] = day_number(gy, gm, gd)
    return starts


def months_between(first, last):
    (y, m), out = first, []
    while (y, m) <= last:
        out.append((y, m))
        y, m = (y, m + 1) if m < 12 else (y + 1, 1)
    return out


def next_month(y, m):
    return (y, m + 1) if m < 12 else (y + 1, 1)


@dataclass
class Agreement:
    months: int
    exact: int
    early: int  # predicted one day before the record
    late: int  # predicted one day after
    more: int  # two days or more apart
    differences: list

    def percent(self, n):
        return 100.0 * n / self.months


def agreement(predictor, record, span, zone):
    counts, differences = [0, 0, 0, 0], []
    for month in months_between(*span):
        actual = record[month]
        offset = predictor.start_near(actual, zone) - actual
        counts[0 if offset == 0 else 1 if offset == -1 else 2 if offset == 1 else 3] += 1
        if offset:
            differences.append((month, actual, offset))
    return Agreement(sum(counts), *counts, differences)


def predict(predictor, record, zone):
    """[(year, month, day)] from the month after the record's last to LAST_MONTH, each 29 or 30
    days after the one before, from the record's last month start."""
    month = max(record)
    start = record[month]
    out = []
    while month < LAST_MONTH:
        month = next_month(*month)
        # The crescent deemed visible on the evening of day 29 (or before) ends the month
        # after 29 days, else it has 30.
        wanted = predictor.start_near(start + 29, zone)
        start += 29 if wanted <= start + 29 else 30
        out.append((*month, start))
    return out


def summary_line(a):
    return (f"exact {a.exact} ({a.percent(a.exact):.1f} %), a day early {a.early}, a day late "
            f"{a.late}, more {a.more}")


def span_text(span):
    (y0, m0), (y1, m1) = span
    return f"{y0}/{m0} to {y1}/{m1}"


def description(zone):
    criterion = ("Odeh (2006): V from the topocentric ARCV and crescent width"
                 if zone.criterion == "odeh" else
                 "Yallop (1997): q from the geocentric ARCV and the topocentric crescent width")
    return criterion, f"zones {zone.describe()}"


def output_text(zone, agreements, months, record):
    inside, outside, published = agreements
    criterion, parameters = description(zone)
    last = max(record)
    lines = [
        "# Predicted first day (Gregorian) of each month of the lunar Hijri calendar as observed",
        "# in Iran, from the month after the last of data/iran-lunar-hijri-month-starts.txt to "
        f"{LAST_MONTH[0]}/{LAST_MONTH[1]}.",
        "# Format: HIJRI_YEAR/MONTH YYYY-MM-DD predicted",
        "# Generated by tools/hijriPrediction.py; do not edit.",
        f"# Criterion: {criterion},",
        f"#   {parameters},",
        "#   at the best time (sunset + 4/9 of the lag) at Tehran (35.6892 N, 51.3890 E, 1200 m);",
        "#   sunset and moonset with the upper limb at apparent altitude 0 (34' refraction).",
        "# A month begins on the day after the first evening after the conjunction on which the",
        "# crescent is deemed visible; each month here begins 29 or 30 days after the one before,",
        f"# from the record's {last[0]}/{last[1]} ({gregorian(record[last])}).",
        "# New moons: conjunction in apparent geocentric ecliptic longitude of date, with ERFA",
        "# (eraEpv00 with light time and eraAb for the Sun, eraMoon98 with light time for the",
        "# Moon, eraPn06a); Delta T from the polynomials of Espenak and Meeus (2006).",
        f"# The zones were chosen among {len(ZONES)} (the published zones of both criteria) on",
        "# their exact agreement with the record (early: predicted a day before the record):",
        f"#   {span_text(IN_SAMPLE)}, {inside.months} months: {summary_line(inside)}",
        "# Out of sample:",
        f"#   {span_text(OUT_OF_SAMPLE)}, {outside.months} months: {summary_line(outside)}",
        "# The record's months published in advance by the calendar centre, not confirmed there:",
        f"#   {span_text(published_span(record))}, {published.months} months: "
        f"{summary_line(published)}",
    ]
    lines += [f"{y}/{m} {gregorian(day)} predicted" for y, m, day in months]
    return "\n".join(lines) + "\n"


def readme_block(zone, agreements, record, tried):
    inside, outside, published = agreements
    rows = [("In sample: " + span_text(IN_SAMPLE), inside),
            ("Out of sample: " + span_text(OUT_OF_SAMPLE), outside),
            ("Published in advance, not confirmed: " + span_text(published_span(record)),
             published)]
    lines = [README_BEGIN, "", f"Chosen: {zone.describe()}, at Tehran.", "",
             "| Months of the record | Months | Exact | Within a day | A day early | A day late "
             "| More |", "|---|---:|---:|---:|---:|---:|---:|"]
    for name, a in rows:
        within = a.exact + a.early + a.late
        lines.append(f"| {name} | {a.months} | {a.exact} ({a.percent(a.exact):.1f} %) | {within} "
                     f"({a.percent(within):.1f} %) | {a.early} | {a.late} | {a.more} |")
    lines += ["", f"Every zone tried, over {span_text(IN_SAMPLE)}:", "",
              "| Zone | Exact | A day early | A day late | More |", "|---|---:|---:|---:|---:|"]
    for z, a in tried:
        lines.append(f"| {z.describe()} | {a.exact} ({a.percent(a.exact):.1f} %) | {a.early} "
                     f"| {a.late} | {a.more} |")
    lines += ["", README_END]
    return "\n".join(lines)


def readme_text(current, block):
    begin, end = current.find(README_BEGIN), current.find(README_END)
    if begin < 0 or end < begin:
        raise RuntimeError(f"README.md has no block between {README_BEGIN!r} and {README_END!r}")
    return current[:begin] + block + current[end + len(README_END):]


def published_span(record):
    """The months of the record after IN_SAMPLE: published in advance, not confirmed."""
    return next_month(*IN_SAMPLE[1]), max(record)


def compute():
    """(zone, agreements in sample, out of sample and with the published months, predicted
    months, record, every zone's agreement in sample, predictor)."""
    record = read_record()
    predictor = Predictor()
    tried = [(zone, agreement(predictor, record, IN_SAMPLE, zone)) for zone in ZONES]
    # The most exact agreements; among equals, the fewest months more than a day apart.
    zone, inside = max(tried, key=lambda t: (t[1].exact, -t[1].more))
    outside = agreement(predictor, record, OUT_OF_SAMPLE, zone)
    published = agreement(predictor, record, published_span(record), zone)
    months = predict(predictor, record, zone)
    return zone, (inside, outside, published), months, record, tried, predictor


def print_report(zone, agreements, tried, record, predictor):
    inside, outside, _ = agreements
    print(f"Every zone over {span_text(IN_SAMPLE)}:")
    for z, a in tried:
        mark = "*" if z == zone else " "
        print(f" {mark} {z.describe():70s} {summary_line(a)}")
    earliest = (min(record), (OUT_OF_SAMPLE[0][0] - 1, 12))
    print(f"Over the record's earlier months, {span_text(earliest)}: "
          f"{summary_line(agreement(predictor, record, earliest, zone))}")
    for name, a in ((span_text(IN_SAMPLE), inside), (span_text(OUT_OF_SAMPLE), outside)):
        print(f"Months of {name} on which {zone.name} differs from the record:")
        for (y, m), actual, offset in a.differences:
            print(f"  {y}/{m}: record {gregorian(actual)}, predicted {offset:+d} day")
    print("The published months after the record, and the months marked as observed otherwise "
          "than published:")
    marked = [line.split()[0][1:] for line in open(RECORD, encoding="utf-8") if line[0] == "*"]
    published = months_between(next_month(*IN_SAMPLE[1]), max(record))
    for month in [tuple(map(int, m.split("/"))) for m in marked] + published:
        predicted = predictor.start_near(record[month], zone)
        print(f"  {month[0]}/{month[1]}: record {gregorian(record[month])}, predicted "
              f"{gregorian(predicted)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when the committed table or README differ")
    parser.add_argument("--report", action="store_true",
                        help="print every zone's agreement and the months that differ")
    args = parser.parse_args()

    zone, agreements, months, record, tried, predictor = compute()
    inside, outside, _ = agreements
    output = output_text(zone, agreements, months, record)
    with open(README, encoding="utf-8") as f:
        readme_now = f.read()
    readme = readme_text(readme_now, readme_block(zone, agreements, record, tried))

    print(f"{zone.describe()}: {span_text(IN_SAMPLE)}: {summary_line(inside)}; "
          f"{span_text(OUT_OF_SAMPLE)}: {summary_line(outside)}")
    if args.report:
        print_report(zone, agreements, tried, record, predictor)

    return generatedFiles.write_or_check([(OUTPUT, output), (README, readme)],
                                         "hijriPrediction.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
