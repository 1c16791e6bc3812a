# SPDX-License-Identifier: MIT
"""What users of the module come for: holidays and working days, the lunar Hijri calendar, name
sets and time conversions in every call, Persian periods, named fields, jdatetime's spellings,
and messages that say what is wrong. Expected days are from Iran's published calendar of 1404
(Nowruz 1-4 Farvardin, Eid al-Fitr on 11 Farvardin = 2025-03-31, Islamic Republic Day and Nature
Day on 12 and 13 Farvardin, Tasua and Ashura on 14 and 15 Tir) and hand-worked weeks."""

import datetime as dt

import numpy as np
import pandas as pd
import pytest

import persiandate
from persiandate import ArithmeticDate, Date, HijriDate


# ---- Holidays and working days -------------------------------------------------------------

def test_holidays_of_a_year():
    table = persiandate.holidays(1404)
    assert list(table.columns) == ["day", "persian_date", "name", "name_fa", "kind", "source"]
    first = table.iloc[0]
    assert first.day == pd.Timestamp("2025-03-21") and first.persian_date == Date(1404, 1, 1)
    assert first.name_fa.startswith("نوروز") and first.kind == "solar" and pd.isna(first.source)
    days = set(table.day.dt.date)
    for day in ("2025-03-21", "2025-03-24", "2025-03-31", "2025-04-01", "2025-04-02", "2025-07-05", "2025-07-06"):
        assert dt.date.fromisoformat(day) in days, day
    lunar = table[table.kind == "lunar"]
    assert len(lunar) > 10 and lunar.source.isin(["observed", "published", "predicted"]).all()
    assert table.day.is_monotonic_increasing
    with pytest.raises(ValueError, match="1394.*not known"):
        persiandate.holidays(1394)


@pytest.mark.parametrize(
    "day, holiday, day_off",
    [
        (dt.date(2025, 3, 21), True, True),  # Nowruz, a Friday
        (dt.date(2025, 3, 31), True, True),  # Eid al-Fitr, a Monday
        (dt.date(2025, 4, 4), False, True),  # a Friday
        (dt.date(2025, 4, 5), False, False),  # a Saturday
        (Date(1404, 4, 15), True, True),  # Ashura
        (dt.date(1990, 1, 5), None, None),  # 1368: the holidays are not known
    ],
)
def test_is_holiday_and_is_day_off_of_one_day(day, holiday, day_off):
    assert persiandate.is_holiday(day) is holiday
    assert persiandate.is_day_off(day) is day_off


def test_flags_of_columns_keep_the_index_and_miss_the_unknown():
    s = pd.Series(pd.to_datetime(["2025-03-21", "2025-04-05", None, "1990-01-05"]), index=list("abcd"))
    flags = persiandate.is_day_off(s)
    assert str(flags.dtype) == "boolean" and list(flags.index) == list("abcd")
    assert flags.tolist() == [True, False, pd.NA, pd.NA]
    assert s.persian.is_holiday.tolist() == [True, False, pd.NA, pd.NA]
    assert s.persian.is_day_off.name == "is_day_off"
    array = persiandate.is_holiday(np.array(["2025-03-31", "NaT"], dtype="datetime64[D]"))
    assert array.tolist() == [True, pd.NA]


def test_working_days():
    # 1-15 Farvardin 1404: Nowruz 1-4, Eid al-Fitr and the days after it 11-13, Fridays 1, 8, 15.
    assert persiandate.working_days(dt.date(2025, 3, 21), dt.date(2025, 4, 5)) == 6
    assert persiandate.working_days(dt.date(2025, 4, 5), dt.date(2025, 3, 21)) == -6
    assert persiandate.working_days(Date(1404, 1, 16), Date(1404, 1, 23)) == 6  # a plain week
    assert persiandate.working_days(dt.date(1990, 1, 1), dt.date(2025, 1, 1)) is None
    starts = pd.Series(pd.to_datetime(["2025-03-21", "2025-04-05", None]), index=[10, 20, 30])
    counts = persiandate.working_days(starts, dt.date(2025, 4, 12))
    assert str(counts.dtype) == "Int64" and list(counts.index) == [10, 20, 30]
    assert counts.tolist() == [12, 6, pd.NA]


def test_add_working_days():
    # Thursday 30 Esfand 1403, then Nowruz: the next working day is Tuesday 5 Farvardin 1404.
    assert persiandate.add_working_days(dt.date(2025, 3, 20), 1) == dt.date(2025, 3, 25)
    assert persiandate.add_working_days(Date(1404, 1, 16), -1) == Date(1404, 1, 14)  # over Friday the 15th
    assert persiandate.add_working_days(dt.date(2025, 3, 20), 0) == dt.date(2025, 3, 20)
    assert persiandate.add_working_days(dt.date(1990, 1, 1), 1) is None
    days = pd.Series(pd.to_datetime(["2025-03-20", None]), index=["x", "y"])
    moved = persiandate.add_working_days(days, 1)
    assert list(moved.index) == ["x", "y"] and moved["x"] == pd.Timestamp("2025-03-25") and pd.isna(moved["y"])
    out = persiandate.add_working_days(np.array(["2025-03-20", "2025-03-20"], dtype="datetime64[D]"), [1, 2])
    assert out.tolist() == [dt.date(2025, 3, 25), dt.date(2025, 3, 26)]


# ---- The lunar Hijri calendar ----------------------------------------------------------------

def test_hijri_scalar():
    eid = HijriDate.from_date(dt.date(2025, 3, 31))
    assert (eid.year, eid.month, eid.day) == (1446, 10, 1) and eid.source == "observed"
    assert eid.to_date() == dt.date(2025, 3, 31) and eid.to_persian() == Date(1404, 1, 11)
    assert Date(1404, 1, 11).to_hijri() == eid and Date.from_hijri(eid) == Date(1404, 1, 11)
    assert str(eid) == "1446/10/1" and repr(eid) == "persiandate.HijriDate(1446, 10, 1)"
    later = eid + dt.timedelta(days=30)  # Shawwal 1446 had 29 days
    assert (later.year, later.month, later.day) == (1446, 11, 2) and later - eid == dt.timedelta(days=30)
    assert eid.format("%-d %B %Y", names="latin") == "1 Shawwal 1446"
    assert eid.format("%-d %B %Y", digits="persian") == "۱ شوال ۱۴۴۶"
    for bad in ((1264, 1, 1), (1446, 13, 1), (1501, 1, 1)):
        with pytest.raises(ValueError, match="lunar Hijri"):
            HijriDate(*bad)
    with pytest.raises(ValueError, match="lunar Hijri"):
        HijriDate.from_date(dt.date(1800, 1, 1))


def test_hijri_columns():
    s = pd.Series(pd.to_datetime(["2025-03-31", None, "2025-07-06"]), index=["a", "b", "c"])
    frame = persiandate.to_hijri(s)
    assert list(frame.columns) == ["year", "month", "day", "source"] and list(frame.index) == ["a", "b", "c"]
    assert frame.loc["a", ["year", "month", "day"]].tolist() == [1446, 10, 1]
    assert frame.loc["c", ["year", "month", "day"]].tolist() == [1447, 1, 10]  # Ashura
    assert frame.loc[["b"]].isna().all(axis=None)
    assert s.hijri.month.tolist() == [10, pd.NA, 1] and s.hijri.month.name == "hijri_month"
    assert s.hijri.source["a"] == "observed"
    texts = s.hijri.strftime("%-d %B", names="latin")
    assert texts["a"] == "1 Shawwal" and pd.isna(texts["b"])
    assert persiandate.format(s, "%B", calendar="hijri")["c"] == "محرم"
    with pytest.raises(ValueError, match=r"values\[0\]"):
        persiandate.to_hijri(np.array(["1800-01-01"], dtype="datetime64[D]"))
    assert persiandate.to_hijri(np.array(["1800-01-01"], dtype="datetime64[D]"), errors="coerce").isna().all(axis=None)
    back = persiandate.from_hijri([1446, 1447], [10, 1], [1, 10])
    assert back.tolist() == [dt.date(2025, 3, 31), dt.date(2025, 7, 6)]


# ---- Patterns, periods and names -----------------------------------------------------------------

@pytest.fixture
def stamps():
    return pd.Series(pd.to_datetime([pd.Timestamp("2025-03-19 18:30:05"), pd.Timestamp("2025-07-01 09:05"), pd.NaT]),
                     index=["a", "b", "c"])


@pytest.mark.parametrize(
    "pattern, names, expected",
    [
        ("%Y/%m/%d %H:%M:%S", "persian", ["1403/12/29 18:30:05", "1404/04/10 09:05:00"]),
        ("%-I:%M %p", "persian", ["6:30 ب.ظ", "9:05 ق.ظ"]),
        ("%I %p", "latin", ["06 PM", "09 AM"]),
        ("%A %-d %B", "latin", ["Wednesday 29 Esfand", "Tuesday 10 Tir"]),
        ("%-d %B", "dari", ["29 حوت", "10 سرطان"]),
    ],
)
def test_strftime_writes_the_time_of_timestamps(stamps, pattern, names, expected):
    texts = stamps.persian.strftime(pattern, names=names)
    assert texts[:2].tolist() == expected and pd.isna(texts["c"]) and list(texts.index) == ["a", "b", "c"]
    assert persiandate.format(stamps, pattern, names=names)[:2].tolist() == expected


def test_dates_refuse_time_conversions(stamps):
    with pytest.raises(ValueError, match="%H"):
        persiandate.format(np.array(["2025-03-20"], dtype="datetime64[D]"), "%H")
    with pytest.raises(ValueError, match="%Q"):
        stamps.persian.strftime("%Y %Q")


@pytest.mark.parametrize(
    "unit, expected",
    [
        ("day", ["2025-03-19", "2025-07-01"]),
        ("week", ["2025-03-15", "2025-06-28"]),  # the Saturdays before
        ("month", ["2025-02-19", "2025-06-22"]),
        ("quarter", ["2024-12-21", "2025-06-22"]),  # 1 Dey 1403, 1 Tir 1404
        ("year", ["2024-03-20", "2025-03-21"]),
    ],
)
def test_trunc_to_every_period(stamps, unit, expected):
    first = stamps.persian.trunc(unit)
    assert first[:2].tolist() == [pd.Timestamp(d) for d in expected] and pd.isna(first["c"])


def test_fields_are_named_for_groupby(stamps):
    frame = pd.DataFrame({"paid": stamps, "amount": [1, 2, 3]})
    totals = frame.groupby([frame.paid.persian.year, frame.paid.persian.month]).amount.sum()
    assert list(totals.index.names) == ["persian_year", "persian_month"]
    assert totals.to_dict() == {(1403, 12): 1, (1404, 4): 2}
    assert stamps.persian.weekday.name == "persian_weekday" and stamps.persian.weekday.tolist() == [4, 3, pd.NA]
    assert stamps.persian.day_of_year["b"] == 103 and stamps.persian.week["b"] == 16  # 1404 began on a Friday


def test_parse_and_format_keep_the_index():
    texts = pd.Series(["1404/1/1", None, "30 اسفند 1403"], index=[5, 6, 7], name="paid")
    days = persiandate.parse(texts[:2])
    assert list(days.index) == [5, 6] and days.name == "paid" and days[5] == pd.Timestamp("2025-03-21")
    assert pd.isna(days[6])
    by_pattern = persiandate.parse(texts[2:], pattern="%-d %B %Y")
    assert by_pattern[7] == pd.Timestamp("2025-03-20")
    written = persiandate.format(days, "%Y/%m/%d")
    assert list(written.index) == [5, 6] and written[5] == "1404/01/01" and pd.isna(written[6])


# ---- Scalars as jdatetime users write them --------------------------------------------------------

def test_jdatetime_spellings():
    d = Date(1403, 12, 30)
    assert d.strftime("%Y/%m/%d") == d.format("%Y/%m/%d") == "1403/12/30"
    assert d.isoformat() == "1403-12-30" and f"{d:%-d %B}" == "30 اسفند" and f"{d}" == "1403/12/30"
    assert d.replace(day=1) == Date(1403, 12, 1) and d.replace(year=1402, day=29) == Date(1402, 12, 29)
    with pytest.raises(ValueError):
        d.replace(year=1404)  # 1404 has no 30th of Esfand
    assert d.isoweekday() == 6 and d.weekday() == 5  # a Thursday: Saturday 1 / Saturday 0
    assert d.is_leap() and d.isleap() and not ArithmeticDate(1403, 1, 1).is_leap()
    assert Date.fromgregorian(date=dt.date(2025, 3, 21)) == Date(1404, 1, 1)
    assert Date.fromgregorian(year=2025, month=3, day=21) == Date(1404, 1, 1)
    assert Date(1404, 1, 1).togregorian() == dt.date(2025, 3, 21)
    assert Date(1404, 1, 1).week_of_year() == 1 and Date(1404, 1, 2).week_of_year() == 2  # 1404 began on a Friday


@pytest.mark.parametrize(
    "stamp, expected",
    [
        (pd.Timestamp("2025-03-20 22:00", tz="UTC"), Date(1403, 12, 30)),
        (pd.Timestamp("2025-03-20 22:00", tz="UTC").tz_convert("Asia/Tehran"), Date(1404, 1, 1)),  # 01:30 there
        (dt.datetime(2025, 3, 21, 1, 30, tzinfo=dt.timezone(dt.timedelta(hours=3, minutes=30))), Date(1404, 1, 1)),
    ],
)
def test_a_timestamp_gives_the_date_of_its_local_day(stamp, expected):
    assert Date.from_date(stamp) == expected
    assert persiandate.to_persian([stamp])[0].tolist() == [expected.year]


def test_years_below_1000_are_written_in_four_digits():
    assert str(Date(78, 10, 11)) == "0078/10/11" and Date(78, 10, 11).isoformat() == "0078-10-11"
    assert str(ArithmeticDate(-5, 1, 1)) == "-0005/1/1" and str(Date(1403, 1, 1)) == "1403/1/1"


def test_years_below_1000_read_back_as_written():
    for d in (Date(78, 10, 11), ArithmeticDate(-5, 1, 1), Date(999, 1, 1), Date(5, 1, 1)):
        assert type(d).parse(str(d), reference_year=1404) == d
        assert type(d).parse(d.isoformat().replace("-0", "/0").replace("-", "/") if d.year > 0 else str(d)) == d
        written = persiandate.format(np.array([d.to_date() if d.year > 0 else "NaT"], dtype="datetime64[D]"),
                                     "%Y/%m/%d", rule=d.rule)
        if d.year > 0:
            assert written[0] == d.format("%Y/%m/%d") and written[0].startswith(f"{d.year:04d}/")
            assert persiandate.parse(written, rule=d.rule)[0] == np.datetime64(d.to_date())
    assert Date.parse("78/10/11", reference_year=1404) == Date(1378, 10, 11)  # two digits complete
    assert Date.parse("11/10/0078") == Date(78, 10, 11)  # day-first, the year as written


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: Date.parse("1403-12-30"), r"^'1403-12-30' is not a date$"),
        (lambda: Date.parse("1403/13/1"), r"^'1403/13/1' is not a date$"),
        (lambda: Date(3178, 1, 1), r"not a date in the observed calendar \(which holds the years 1 to 3177\)"),
        (lambda: Date.parse("3178/1/1"), r"^'3178/1/1' is not a date in the observed calendar \(which holds"),
        (lambda: ArithmeticDate.parse("1403/12/30"), r"^'1403/12/30' is not a date$"),  # 29 days in that Esfand
        (lambda: Date(1404, 1, 1).format("%Q"), "%Q"),
        (lambda: persiandate.parse(["1404/1/1"], pattern="%Y %k"), "%k"),
        (lambda: persiandate.format(np.array(["2025-03-20"], dtype="datetime64[D]"), "%Y", calendar="julian"),
         "calendar"),
    ],
)
def test_errors_say_what_is_wrong(call, message):
    with pytest.raises(ValueError, match=message):
        call()


MISSING = [None, pd.NaT, float("nan"), pd.NA]


@pytest.mark.parametrize(
    "call, is_missing",
    [
        (lambda v: persiandate.is_holiday(v), lambda r: r.isna().all()),
        (lambda v: persiandate.is_day_off(pd.Series(v, dtype=object)), lambda r: r.isna().all()),
        (lambda v: persiandate.working_days(v, dt.date(2025, 1, 1)), lambda r: r.isna().all()),
        (lambda v: persiandate.working_days(dt.date(2025, 1, 1), pd.Series(v, dtype=object)), lambda r: r.isna().all()),
        (lambda v: persiandate.add_working_days(v, 1), lambda r: np.isnat(r).all()),
        (lambda v: persiandate.to_hijri(v), lambda r: r.isna().all(axis=None)),
        (lambda v: persiandate.format(v, "%B", calendar="hijri"), lambda r: all(t is None for t in r)),
        (lambda v: persiandate.from_hijri(v, 1, 1), lambda r: np.isnat(r).all()),
        (lambda v: persiandate.from_persian(1404, v, 1), lambda r: np.isnat(r).all()),
        (lambda v: pd.Series(v, dtype=object).persian.trunc("quarter"), lambda r: r.isna().all()),
        (lambda v: pd.Series(v, dtype=object).persian.is_day_off, lambda r: r.isna().all()),
        (lambda v: pd.Series(v, dtype=object).hijri.source, lambda r: r.isna().all()),
        (lambda v: pd.Series(v, dtype=object).persian.week, lambda r: r.isna().all()),
    ],
)
def test_every_new_function_takes_missing_values(call, is_missing):
    assert is_missing(call(list(MISSING)))
