# SPDX-License-Identifier: MIT
"""Every day 1900-2100: the module's facts against the day-level engine (weekday, week, day of the
year, the first day of each period, in both rules), the holidays and days off against the C++
library, and the lunar Hijri months against the shared record of their first days."""

import datetime as dt
import os
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

import persiandate
from persiandate import ArithmeticDate, Date, HijriDate

RULES = [("observed", Date), ("arithmetic", ArithmeticDate)]


@pytest.mark.parametrize("rule, cls", RULES)
def test_facts_agree_with_the_engine_on_every_day(engine_days, rule, cls):
    facts = engine_days[rule]
    days = pd.Series(facts["day"].view("datetime64[D]").astype("datetime64[ns]"))
    accessor = days.persian(rule)
    for field, column in (("year", "year"), ("month", "month"), ("day", "day_of_month"),
                          ("day_of_year", "day_of_year"), ("week", "week")):
        np.testing.assert_array_equal(getattr(accessor, field).to_numpy(), facts[column], err_msg=field)
    np.testing.assert_array_equal(accessor.weekday.to_numpy(), facts["weekday"] - 1)  # Saturday 0 in Python
    for period in ("week", "month", "quarter", "year"):
        first = accessor.trunc(period).to_numpy().astype("datetime64[D]").astype(np.int64)
        np.testing.assert_array_equal(first, facts[f"{period}_start"], err_msg=period)
    np.testing.assert_array_equal(accessor.trunc("day").to_numpy(), days.to_numpy())
    # The scalars, one day in 97.
    for i in range(0, len(facts["day"]), 97):
        d = cls.from_date(dt.date(1970, 1, 1) + dt.timedelta(days=int(facts["day"][i])))
        assert (d.year, d.month, d.day, d.isoweekday(), d.day_of_year(), d.week_of_year()) == tuple(
            int(facts[c][i]) for c in ("year", "month", "day_of_month", "weekday", "day_of_year", "week"))


def test_holidays_and_days_off_agree_with_the_library_on_every_day(library_days):
    days = library_days["day"].view("datetime64[D]")
    for function, expected in ((persiandate.is_holiday, library_days["holiday"]),
                               (persiandate.is_day_off, library_days["day_off"])):
        flags = function(days)
        assert str(flags.dtype) == "boolean"
        np.testing.assert_array_equal(np.asarray(flags.isna()), expected < 0)
        np.testing.assert_array_equal(flags.to_numpy(dtype=bool, na_value=False), expected == 1)
    # Scalars: None where not known.
    for i in range(0, len(days), 89):
        day = days[i].item()
        flag = library_days["day_off"][i]
        assert persiandate.is_day_off(day) == (None if flag < 0 else bool(flag))
        assert Date.from_date(day).is_day_off() == persiandate.is_day_off(day)


def test_hijri_dates_agree_with_the_library_on_every_day(library_days):
    days = library_days["day"].view("datetime64[D]")
    frame = persiandate.to_hijri(days, errors="coerce")
    inside = library_days["hijri"][1] != 0
    for column, expected in zip(("year", "month", "day"), library_days["hijri"]):
        np.testing.assert_array_equal(frame[column].to_numpy(dtype=np.int64, na_value=0), expected)
    assert frame.source[inside].isin(["observed", "published", "predicted"]).all()
    assert frame.source[~inside].isna().all()
    back = persiandate.from_hijri(frame.year[inside], frame.month[inside], frame.day[inside])
    np.testing.assert_array_equal(np.asarray(back).astype("datetime64[D]"), days[inside])


def record_lines():
    """The shared record of lunar months: (year, month, first day) of each."""
    source = Path(os.environ.get("PERSIANDATE_SOURCE_DIR", Path(__file__).resolve().parents[2]))
    for line in (source / "data" / "iran-lunar-hijri-month-starts.txt").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        month, day = line.lstrip("*").split()[:2]
        year, month = month.split("/")
        yield int(year), int(month), dt.date.fromisoformat(day)


def test_lunar_months_begin_where_the_record_says():
    rows = list(record_lines())
    assert len(rows) > 2000
    years, months, firsts = zip(*rows)
    days = persiandate.from_hijri(list(years), list(months), 1)
    assert days.tolist() == list(firsts)
    for year, month, first in rows[::53]:
        h = HijriDate.from_date(first)
        assert (h.year, h.month, h.day) == (year, month, 1) and h.source in ("observed", "published")
        assert h.to_date() == first and HijriDate(year, month, 1) == h
