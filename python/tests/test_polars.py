# SPDX-License-Identifier: MIT
"""The Polars namespace .persian: every day 1900-2100 as the module answers, names, nulls, zones."""

import datetime

import numpy as np
import pytest

import persiandate

pl = pytest.importorskip("polars")
import persiandate.polars  # noqa: E402,F401  registers the namespace


@pytest.fixture(scope="module")
def every_day(library_days):
    """Every day 1900-2100 as a Polars Date column, and the same days as datetime64[D]."""
    days = library_days["day"].astype("datetime64[D]")
    return pl.DataFrame({"paid": days}), days


@pytest.mark.parametrize("rule", ["observed", "arithmetic"])
def test_fields_of_every_day(every_day, library_days, rule):
    frame, days = every_day
    p = pl.col("paid").persian
    result = frame.select(p.year(rule=rule), p.month(rule=rule).alias("m"), p.day(rule=rule).alias("d"),
                          p.date(rule=rule).alias("date"))
    expected = library_days[rule]  # the C++ library's own year, month, day
    for column, want in zip(["paid", "m", "d"], expected):
        assert result[column].dtype == pl.Int32
        np.testing.assert_array_equal(result[column].to_numpy(), want)
    np.testing.assert_array_equal(result["date"].struct.field("month").to_numpy(), expected[1])
    # The fields the pandas accessor has, the same as there.
    import pandas as pd

    s = pd.Series(days.astype("datetime64[ns]")).persian(rule)
    other = frame.select(p.weekday(rule=rule).alias("weekday"), p.day_of_year(rule=rule).alias("day_of_year"),
                         p.week(rule=rule).alias("week"))
    for name in ("weekday", "day_of_year", "week"):
        np.testing.assert_array_equal(other[name].to_numpy(), getattr(s, name).to_numpy())


def test_strftime_trunc_and_flags_of_every_day(every_day):
    frame, days = every_day
    p = pl.col("paid").persian
    result = frame.select(p.strftime("%A %-d %B %Y").alias("text"), p.trunc("month").alias("month"),
                          p.trunc("week").alias("week"), p.is_day_off().alias("off"),
                          p.is_holiday().alias("holiday"))
    assert result["text"].to_list() == persiandate.format(days, "%A %-d %B %Y").tolist()
    assert result["month"].dtype == pl.Date
    import pandas as pd

    s = pd.Series(days.astype("datetime64[ns]"))
    np.testing.assert_array_equal(result["month"].to_numpy().astype("datetime64[D]"),
                                  s.persian.trunc("month").to_numpy().astype("datetime64[D]"))
    np.testing.assert_array_equal(result["week"].to_numpy().astype("datetime64[D]"),
                                  s.persian.trunc("week").to_numpy().astype("datetime64[D]"))
    for column, kind in (("off", "is_day_off"), ("holiday", "is_holiday")):
        expected = [None if pd.isna(v) else bool(v) for v in getattr(persiandate, kind)(days)]
        assert result[column].to_list() == expected
    # The holidays are known from 1395 only: before it the flags are null, Fridays included.
    before = frame["paid"] < datetime.date(2016, 3, 20)
    assert result.filter(before)["off"].null_count() == before.sum()


def test_nulls_zones_names_and_series():
    frame = pl.DataFrame({
        "paid": [datetime.date(2025, 3, 20), None, datetime.date(2025, 3, 21)],
        # 2025-03-20 23:00 UTC is already 1 Farvardin 1404 in Tehran (02:30 on March 21).
        "at": pl.Series([datetime.datetime(2025, 3, 20, 23), None, datetime.datetime(2025, 3, 20, 12)])
              .dt.replace_time_zone("UTC").dt.convert_time_zone("Asia/Tehran"),
    })
    p = pl.col("paid").persian
    result = frame.select(p.year(), p.strftime("%Y/%m/%d").alias("text"), p.trunc("year").alias("first"),
                          pl.col("at").persian.day().alias("day"), pl.col("at").persian.month().alias("month"))
    assert result.columns == ["paid", "text", "first", "day", "month"]
    assert result["paid"].to_list() == [1403, None, 1404]
    assert result["text"].to_list() == ["1403/12/30", None, "1404/01/01"]
    assert result["first"].to_list() == [datetime.date(2024, 3, 20), None, datetime.date(2025, 3, 21)]
    assert result["day"].to_list() == [1, None, 30] and result["month"].to_list() == [1, None, 12]
    assert frame["paid"].persian.month().to_list() == [12, None, 1]
    assert frame["paid"].persian.month().name == "paid"
    totals = (pl.DataFrame({"paid": frame["paid"], "amount": [10, 20, 30]})
              .group_by(pl.col("paid").persian.trunc("month").alias("month")).agg(pl.col("amount").sum())
              .sort("month", nulls_last=True))
    assert totals.rows() == [(datetime.date(2025, 2, 19), 10), (datetime.date(2025, 3, 21), 30), (None, 20)]


def test_errors():
    frame = pl.DataFrame({"paid": [datetime.date(2025, 3, 20)], "n": [1]})
    with pytest.raises(Exception, match="unit|period|quarter"):
        frame.select(pl.col("paid").persian.trunc("fortnight"))
    with pytest.raises(Exception, match="%Q"):
        frame.select(pl.col("paid").persian.strftime("%Q"))
    with pytest.raises(Exception, match="timestamps or dates|TypeError"):
        frame.select(pl.col("n").persian.year())


def test_importing_the_package_after_polars_registers_the_namespace():
    import subprocess
    import sys

    code = ("import datetime, polars as pl, persiandate\n"
            "print(pl.Series([datetime.date(2025, 3, 21)]).persian.month().to_list())\n")
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert result.stdout.strip() == "[1]"


def test_long_columns_in_pieces():
    import numpy as np

    # Long enough to be cut into pieces for threads: the pieces join in order, and a day that is
    # no date in a later piece is named at its own position.
    days = np.arange(-30000, 30000 * 12, 1).astype("datetime64[D]")
    expected = persiandate.to_persian(days)
    s = pl.Series("d", days)
    for field, want in zip(("year", "month", "day"), expected):
        np.testing.assert_array_equal(getattr(s.persian, field)().to_numpy(), want)
    bad = np.concatenate([days, np.array(["4000-01-01"], dtype="datetime64[D]"), days[:5]])
    with pytest.raises(Exception, match=rf"values\[{len(days)}\] is"):
        pl.Series("d", bad).persian.year()


def test_days_outside_the_calendar_raise_or_are_coerced():
    # 4000-01-01 lies beyond the observed calendar's last year, 3177.
    frame = pl.DataFrame({"paid": [datetime.date(2025, 3, 20), datetime.date(4000, 1, 1)]})
    p = pl.col("paid").persian
    with pytest.raises(Exception, match=r"values\[1\].*3177"):
        frame.select(p.year())
    result = frame.select(p.year(errors="coerce"), p.trunc("month", errors="coerce").alias("first"),
                          p.strftime("%Y", errors="coerce").alias("text"),
                          p.year(rule="arithmetic").alias("arithmetic"))
    assert result.rows() == [(1403, datetime.date(2025, 2, 19), "1403", 1404), (None, None, None, 3378)]


# The smallest int64 is numpy's NaT, but in Arrow (and so in Polars) it is a count like any
# other, the nulls being the validity bitmap's: in nanoseconds it is 1677-09-21 00:12:43, the
# Persian 1056/6/31 (convertdate's too), and in microseconds a day of the year -290308, beyond
# the observed calendar's years.
SMALLEST = -(2 ** 63)


@pytest.mark.parametrize("counts", [[SMALLEST, 0], [SMALLEST, None, 0]])
def test_the_smallest_count_of_nanoseconds_is_its_day(counts):
    s = pl.Series("at", counts, dtype=pl.Int64).cast(pl.Datetime("ns"))
    known = [c is not None for c in counts]

    def expect(values):  # the values of the days that are there, null where the count is
        values = iter(values)
        return [next(values) if k else None for k in known]

    p = s.persian
    assert p.year().to_list() == expect([1056, 1348])
    assert p.month().to_list() == expect([6, 10])
    assert p.day().to_list() == expect([31, 11])
    assert p.date().struct.field("day").to_list() == expect([31, 11])
    assert p.trunc("month").to_list() == expect([datetime.date(1677, 8, 22), datetime.date(1969, 12, 22)])
    # Holidays are known from 1395: neither day's flag is.
    assert p.is_day_off().to_list() == [None] * len(counts)


def test_the_smallest_count_of_microseconds_is_beyond_the_calendar():
    s = pl.Series("at", [0, SMALLEST], dtype=pl.Int64).cast(pl.Datetime("us"))
    with pytest.raises(Exception, match=r"values\[1\]"):
        s.persian.year()
    with pytest.raises(Exception, match=r"values\[1\]"):
        s.persian.trunc("year")
    assert s.persian.year(errors="coerce").to_list() == [1348, None]
    assert s.persian.trunc("year", errors="coerce").to_list() == [datetime.date(1969, 3, 21), None]


@pytest.mark.parametrize("unit", ["day", "month", "year"])
def test_trunc_beyond_the_days_of_a_date_raises_or_is_null(unit):
    # 3,000,000,000 days after 1970 lie in the arithmetic year 8215076, whose periods begin on days
    # beyond a Date's 32-bit count: those are errors, or null, never a day wrapped into 32 bits.
    s = pl.Series("at", [0, 86_400_000 * 3_000_000_000, None], dtype=pl.Int64).cast(pl.Datetime("ms"))
    p = s.persian
    with pytest.raises(Exception, match=r"values\[1\]: the first day of its .* beyond"):
        p.trunc(unit, rule="arithmetic")
    first = {"day": datetime.date(1970, 1, 1), "month": datetime.date(1969, 12, 22),
             "year": datetime.date(1969, 3, 21)}[unit]
    assert p.trunc(unit, rule="arithmetic", errors="coerce").to_list() == [first, None, None]
    assert p.year(rule="arithmetic").to_list()[0::2] == [1348, None]
