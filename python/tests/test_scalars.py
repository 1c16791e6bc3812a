# SPDX-License-Identifier: MIT
"""Date and ArithmeticDate: known days, the value protocol, arithmetic, text, and errors."""

import copy
import datetime as dt
import pickle

import pandas as pd
import pytest

import persiandate
from persiandate import ArithmeticDate, Date

# Published days: Nowruz of 1403, 1404 and 1405 as Iran's calendar has them (the equinox of
# 2025 came after noon in Tehran, so 1403 ended with a 30th of Esfand), 22 Bahman 1357, the
# calendar's example 1387/5/24, and the first day of the arithmetic calendar (Julian day
# 1948320.5). Arithmetic None: not asserted here.
KNOWN_DAYS = [
    # Gregorian, observed, arithmetic, weekday (Saturday 0)
    (dt.date(2025, 3, 20), (1403, 12, 30), (1404, 1, 1), 5),
    (dt.date(2025, 3, 21), (1404, 1, 1), (1404, 1, 2), 6),
    (dt.date(2024, 3, 20), (1403, 1, 1), (1403, 1, 1), 4),
    (dt.date(2026, 3, 21), (1405, 1, 1), (1405, 1, 1), 0),
    (dt.date(1979, 2, 11), (1357, 11, 22), (1357, 11, 22), 1),
    (dt.date(2008, 8, 14), (1387, 5, 24), (1387, 5, 24), 5),
    (dt.date(1925, 3, 21), (1304, 1, 1), None, 0),
    (dt.date(622, 3, 22), None, (1, 1, 1), 6),
]


@pytest.mark.parametrize("gregorian, observed, arithmetic, weekday", KNOWN_DAYS)
def test_known_days(gregorian, observed, arithmetic, weekday):
    for cls, expected in ((Date, observed), (ArithmeticDate, arithmetic)):
        if expected is None:
            continue
        day = cls.from_date(gregorian)
        assert (day.year, day.month, day.day) == expected
        assert day == cls(*expected)
        assert day.to_date() == gregorian
        assert day.weekday() == weekday
        assert (day.weekday() + 5) % 7 == gregorian.weekday()  # Python counts from Monday


def test_day_of_year_and_month_lengths():
    assert Date(1404, 1, 1).day_of_year() == 1
    assert Date(1403, 7, 1).day_of_year() == 187
    assert Date(1403, 12, 30).day_of_year() == 366
    assert Date(1403, 12, 1).days_in_month() == 30  # observed 1403 is long
    assert ArithmeticDate(1403, 12, 1).days_in_month() == 29
    assert Date(1403, 6, 1).days_in_month() == 31


@pytest.mark.parametrize(
    "cls, parts",
    [
        (ArithmeticDate, (1403, 12, 30)),  # the arithmetic 1403 has 29 days in Esfand
        (Date, (1404, 12, 30)),
        (Date, (1403, 13, 1)),
        (Date, (1403, 7, 31)),
        (Date, (1403, 0, 1)),
        (Date, (0, 1, 1)),
        (ArithmeticDate, (0, 1, 1)),  # the year before 1 is -1
        (Date, (3178, 1, 1)),  # beyond the observed years
        (ArithmeticDate, (2**31, 1, 1)),  # beyond 32 bits
    ],
)
def test_no_such_date(cls, parts):
    with pytest.raises(ValueError, match="is not a date"):
        cls(*parts)


def test_value_protocol():
    a, b = Date(1403, 12, 30), Date(1404, 1, 1)
    assert a < b <= b and b > a >= a and a != b
    assert sorted([b, a]) == [a, b]
    assert len({a, Date(1403, 12, 30), b}) == 2
    assert {a: 1}[Date(1403, 12, 30)] == 1
    # Two calendars' values are never equal, and do not order against each other.
    assert Date(1387, 5, 24) != ArithmeticDate(1387, 5, 24)
    with pytest.raises(TypeError):
        Date(1387, 5, 24) < ArithmeticDate(1387, 5, 24)
    with pytest.raises(AttributeError):
        a.year = 1400
    for day in (a, ArithmeticDate(-1, 12, 29)):
        assert eval(repr(day), {"persiandate": persiandate}) == day
        assert pickle.loads(pickle.dumps(day)) == day
        assert copy.deepcopy(day) == day
    assert repr(a) == "persiandate.Date(1403, 12, 30)"
    assert repr(ArithmeticDate(1404, 1, 1)) == "persiandate.ArithmeticDate(1404, 1, 1)"
    assert str(Date(1387, 5, 4)) == "1387/5/4"
    assert Date.rule == "observed" and ArithmeticDate.rule == "arithmetic"


def test_timedelta_arithmetic():
    day = Date(1403, 12, 30)
    assert day + dt.timedelta(days=1) == Date(1404, 1, 1)
    assert dt.timedelta(days=1) + day == Date(1404, 1, 1)
    assert day - dt.timedelta(days=30) == Date(1403, 11, 30)
    assert Date(1404, 1, 1) - day == dt.timedelta(days=1)
    assert day + dt.timedelta(hours=23) == day  # whole days only, as datetime.date does
    assert day + dt.timedelta(hours=-1) == Date(1403, 12, 29)
    assert ArithmeticDate(1, 1, 1) - dt.timedelta(days=1) == ArithmeticDate(-1, 12, 30)
    with pytest.raises(OverflowError):
        Date(1, 1, 1) - dt.timedelta(days=1)
    with pytest.raises(OverflowError):
        Date(3177, 12, 1) + dt.timedelta(days=100)
    with pytest.raises(TypeError):
        day + 1
    with pytest.raises(OverflowError):  # beyond timedelta's 999999999 days
        ArithmeticDate(2_000_000_000, 1, 1) - ArithmeticDate(1, 1, 1)


@pytest.mark.parametrize(
    "start, months, expected",
    [
        (Date(1403, 6, 31), 1, Date(1403, 7, 30)),  # clamped to the month's length
        (Date(1403, 12, 30), 12, Date(1404, 12, 29)),
        (Date(1403, 12, 30), -12, Date(1402, 12, 29)),
        (Date(1404, 1, 1), -1, Date(1403, 12, 1)),
        (Date(1404, 5, 10), 0, Date(1404, 5, 10)),
        (Date(1404, 5, 10), 25, Date(1406, 6, 10)),
        (ArithmeticDate(1, 1, 15), -1, ArithmeticDate(-1, 12, 15)),  # no year 0
        (ArithmeticDate(-1, 12, 15), 1, ArithmeticDate(1, 1, 15)),
    ],
)
def test_add_months(start, months, expected):
    assert start.add_months(months) == expected


@pytest.mark.parametrize("start, months", [(Date(1, 1, 1), -1), (Date(3177, 12, 1), 1), (Date(1400, 1, 1), 10**15)])
def test_add_months_beyond_the_years(start, months):
    with pytest.raises((OverflowError, ValueError)):
        start.add_months(months)


def test_from_date_takes_dates_and_datetimes():
    assert Date.from_date(dt.datetime(2025, 3, 20, 23, 59)) == Date(1403, 12, 30)
    assert Date.from_date(pd.Timestamp("2025-03-21 08:00")) == Date(1404, 1, 1)
    for cls in (Date, ArithmeticDate):  # NaT holds the fields of 0001-01-01, no date of its own
        with pytest.raises(ValueError, match="^NaT is not a date$"):
            cls.from_date(pd.NaT)
    with pytest.raises(TypeError):
        Date.from_date("2025-03-20")
    with pytest.raises(ValueError, match="not a date in the observed"):
        Date.from_date(dt.date(500, 1, 1))
    # Far years too, whose Gregorian year would wrap in 16 bits (2**20 into 620).
    for year in (9999, 2**20, 2**31 - 1, -(2**31), -2**20):
        with pytest.raises(ValueError, match="beyond datetime.date"):
            ArithmeticDate(year, 1, 1).to_date()


def test_today():
    before = dt.date.today()
    today = Date.today()
    after = dt.date.today()
    assert today.to_date() in (before, after)


@pytest.mark.parametrize(
    "text, reference_year, expected",
    [
        ("1403/12/30", None, Date(1403, 12, 30)),
        ("30/12/1403", None, Date(1403, 12, 30)),  # day first
        ("۱۴۰۳/۱۲/۳۰", None, Date(1403, 12, 30)),  # Persian digits
        ("٣٠/١٢/١٤٠٣", None, Date(1403, 12, 30)),  # Arabic-Indic digits
        ("3/1/15", 1405, Date(1403, 1, 15)),
        ("87/5/24", 1405, Date(1387, 5, 24)),
        ("80/1/1", 1405, Date(1380, 1, 1)),  # more than 70 above: the previous century
        ("5/1/1", 1490, Date(1505, 1, 1)),  # more than 70 below: the next century
    ],
)
def test_parse(text, reference_year, expected):
    assert Date.parse(text, reference_year=reference_year) == expected


def test_parse_completes_against_today_by_default():
    assert Date.parse("1/1/1") == Date.parse("1/1/1", reference_year=Date.today().year)


@pytest.mark.parametrize("cls, text", [(Date, "1403/12/31"), (ArithmeticDate, "1403/12/30"), (Date, "abc"), (Date, ""), (Date, "1403/1"), (Date, "1403/1/1\udc80")])
def test_parse_errors_quote_the_text(cls, text):
    with pytest.raises(ValueError) as error:
        cls.parse(text, reference_year=1405)
    assert repr(text) in str(error.value)


def test_format():
    nowruz = Date(1404, 1, 1)
    assert nowruz.format("%A %-d %B %Y", digits="persian") == "جمعه ۱ فروردین ۱۴۰۴"
    assert nowruz.format("%B", letters="as-defined") == "فروردين"  # Arabic yeh
    assert nowruz.format("%Y/%m/%d %j %%") == "1404/01/01 001 %"
    assert nowruz.format("%d", digits="arabic-indic") == "٠١"
    assert nowruz.format("%d", digits="arabic") == "٠١"  # as pdate and SQL say it
    assert ArithmeticDate(1404, 1, 1).format("%A") == "پنجشنبه"  # Thursday, 2025-03-20
    for option in ({"digits": "roman"}, {"letters": "latin"}, {"names": "klingon"}):
        with pytest.raises(ValueError):
            nowruz.format("%Y", **option)


@pytest.mark.parametrize(
    "names, expected",
    [
        ("persian", "سه‌شنبه 9 اردیبهشت 1404"),
        ("dari", "سه‌شنبه 9 ثور 1404"),  # Hamal, Sawr, ...: the zodiac months of Afghanistan
        ("pashto", "درېنۍ 9 غویی 1404"),
        ("kurdish", "سێشەممە 9 گوڵان 1404"),  # Sorani
        ("latin", "Tuesday 9 Ordibehesht 1404"),
    ],
)
def test_format_name_sets(names, expected):
    assert Date(1404, 2, 9).format("%A %-d %B %Y", names=names) == expected  # 2025-04-29


@pytest.mark.parametrize("pattern", ["%Q", "%H:%M", "100%"])
def test_format_refuses_conversions_a_date_does_not_have(pattern):
    with pytest.raises(ValueError, match="no conversion of a date"):
        Date(1404, 1, 1).format(pattern)


@pytest.mark.parametrize(
    "text, pattern, reference_year, expected",
    [
        ("30 Esfand 1403", "%-d %B %Y", None, Date(1403, 12, 30)),
        ("30 اسفند 1403", "%-d %B %Y", None, Date(1403, 12, 30)),
        ("۱۴۰۳-۱۲-۲۹", "%Y-%m-%d", None, Date(1403, 12, 29)),
        ("03/12/29", "%y/%m/%d", 1404, Date(1403, 12, 29)),
        ("14040101", "%Y%m%d", None, Date(1404, 1, 1)),
    ],
)
def test_parse_by_pattern(text, pattern, reference_year, expected):
    assert Date.parse(text, reference_year=reference_year, pattern=pattern) == expected


def test_parse_by_pattern_errors():
    with pytest.raises(ValueError, match="'30 Esfand 1403'"):
        ArithmeticDate.parse("30 Esfand 1403", pattern="%-d %B %Y")  # 29 days in the arithmetic 1403
    with pytest.raises(ValueError, match="'1404/1/1'"):
        Date.parse("1404/1/1", pattern="%Y-%m-%d")
    with pytest.raises(ValueError, match="no conversion"):
        Date.parse("1404", pattern="%Q")
