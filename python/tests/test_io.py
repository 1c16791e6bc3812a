# SPDX-License-Identifier: MIT
"""Columns as today's numpy and pandas hold them: every datetime64 resolution, zone-aware and
Arrow-backed timestamps and dates, Arrow-backed and pandas 3 text for parse, missing values as
nullable columns, and inputs left as they were (copy-on-write holds)."""

import datetime as dt

import numpy as np
import pandas as pd
import pytest

import persiandate

DAYS = ["2025-03-20", "2025-03-21", "1969-12-31"]
EXPECTED = [[1403, 1404, 1348], [12, 1, 10], [30, 1, 10]]  # year, month, day


def fields(frame):
    return [frame[c].tolist() for c in ("year", "month", "day")]


@pytest.mark.parametrize("unit", ["s", "ms", "us", "ns"])
def test_series_of_every_resolution(unit):
    values = np.array([d + "T23:59:59" for d in DAYS], dtype=f"datetime64[{unit}]")
    s = pd.Series(values)  # pandas 2 and 3 keep the resolution; pandas 1 makes it ns
    assert fields(persiandate.to_persian(s)) == EXPECTED
    assert s.persian.day.tolist() == EXPECTED[2]
    assert persiandate.format(s, "%Y/%m/%d %H:%M").tolist()[0] == "1403/12/30 23:59"
    first = s.persian.trunc("month")
    assert first.dtype == s.dtype and first[1] == pd.Timestamp("2025-03-21")


def test_series_of_far_days_at_second_resolution():
    if pd.__version__.startswith("1."):
        pytest.skip("pandas 1 holds nanoseconds only, 1677 to 2262")
    s = pd.Series(np.array(["1000-03-20", "2900-03-21"], dtype="datetime64[s]"))
    assert s.persian.year.tolist() == [378, 2279]
    assert s.persian.trunc("year").dt.year.tolist() == [999, 2900]
    days = persiandate.parse(pd.Series(["0600/1/1", "2800/1/1"]))  # pandas' seconds hold them
    assert days.dt.year.tolist() == [1221, 3421]


@pytest.mark.parametrize("zone", ["UTC", "Asia/Tehran", "America/Santiago"])
def test_zone_aware_columns_give_the_local_day(zone):
    instants = pd.to_datetime(["2025-03-20 21:00", "2025-03-21 03:00"]).tz_localize("UTC")
    local = instants.tz_convert(zone)
    expected = [t.date() for t in local]
    for values in (local, pd.Series(local)):
        got = persiandate.to_persian(values)
        years, months, days = (got[c] for c in ("year", "month", "day")) if isinstance(got, pd.DataFrame) else got
        assert [persiandate.Date(int(y), int(m), int(d)).to_date() for y, m, d in zip(years, months, days)] == expected
    assert pd.Series(local).persian.strftime("%H:%M").tolist() == [t.strftime("%H:%M") for t in local]


@pytest.fixture
def arrow():
    """pyarrow, or the test skipped where it is not installed (Debian 12 has none)."""
    return pytest.importorskip("pyarrow")


@pytest.mark.parametrize("unit", ["s", "ms", "us", "ns"])
@pytest.mark.parametrize("zone", [None, "Asia/Tehran"])
def test_arrow_backed_timestamps(arrow, unit, zone):
    stamps = [pd.Timestamp(d + " 22:30", tz="UTC") for d in DAYS] + [None]
    values = arrow.array([s.to_pydatetime() if s is not None else None for s in stamps], arrow.timestamp(unit, tz="UTC"))
    if zone is not None:
        values = values.cast(arrow.timestamp(unit, tz=zone))
    s = pd.Series(values, dtype=pd.ArrowDtype(values.type), index=list("abcd"))
    local = [t.tz_convert(zone).date() if zone else t.date() for t in stamps[:3]]  # pandas' local days
    expected = [(d.year, d.month, d.day) for d in map(persiandate.Date.from_date, local)]
    frame = persiandate.to_persian(s)
    assert list(frame.index) == list("abcd") and frame.loc["d"].isna().all()
    assert [tuple(map(int, row)) for row in frame.iloc[:3].to_numpy()] == expected
    assert s.persian.year.isna().tolist() == [False, False, False, True]
    years, months, days = persiandate.to_persian(values)  # a pyarrow array itself
    assert list(zip(years[:3], months[:3], days[:3])) == expected and months[3] == 0


@pytest.mark.parametrize("kind", ["date32", "date64"])
def test_arrow_backed_dates(arrow, kind):
    values = arrow.array([dt.date.fromisoformat(d) for d in DAYS] + [None], getattr(arrow, kind)())
    s = pd.Series(values, dtype=pd.ArrowDtype(values.type))
    frame = persiandate.to_persian(s)
    assert [c[:3] for c in fields(frame)] == EXPECTED and frame.iloc[3].isna().all()
    assert persiandate.format(s, "%Y/%m/%d")[:3].tolist() == ["1403/12/30", "1404/01/01", "1348/10/10"]
    assert s.persian.trunc("year")[1] == pd.Timestamp("2025-03-21")
    assert persiandate.is_day_off(s).tolist()[:2] == [True, True]  # 30 Esfand 1403 and Nowruz 1404


@pytest.mark.parametrize("dtype", ["arrow", "string[pyarrow]", "string", "default"])
def test_text_columns_of_every_kind(arrow, dtype):
    texts = ["1404/1/1", None, "۱۴۰۳/۱۲/۳۰"]
    if dtype == "arrow":
        s = pd.Series(texts, dtype=pd.ArrowDtype(arrow.string()))
    elif dtype == "default":
        s = pd.Series(texts)  # str in pandas 3, object before
    else:
        s = pd.Series(texts, dtype=dtype)
    days = persiandate.parse(s)
    assert days[0] == pd.Timestamp("2025-03-21") and pd.isna(days[1]) and days[2] == pd.Timestamp("2025-03-20")
    assert persiandate.parse(arrow.array(texts)).tolist()[::2] == [dt.date(2025, 3, 21), dt.date(2025, 3, 20)]


def test_missing_values_come_back_as_nullable_columns():
    s = pd.Series(pd.to_datetime(["2025-03-20", None]))
    frame = persiandate.to_persian(s)
    assert all(str(t) == "Int32" for t in frame.dtypes) and frame.iloc[1].tolist() == [pd.NA] * 3
    assert str(s.persian.month.dtype) == "Int32" and s.persian.month[1] is pd.NA
    assert str(persiandate.is_holiday(s).dtype) == "boolean"
    assert str(persiandate.to_hijri(s).day.dtype) == "Int32"
    # Nullable and Arrow-backed integers as parts.
    parts = pd.Series([1404, None], dtype="Int64")
    out = persiandate.from_persian(parts, 1, 1)
    assert out[0] == pd.Timestamp("2025-03-21") and pd.isna(out[1])


def test_arrow_backed_integer_parts(arrow):
    years = pd.Series([1404, None], dtype=pd.ArrowDtype(arrow.int64()))
    out = persiandate.from_persian(years, 1, 1)
    assert out[0] == pd.Timestamp("2025-03-21") and pd.isna(out[1])


def inputs():
    """One column of each kind the functions take."""
    yield "datetime64[D]", np.array(DAYS + ["NaT"], dtype="datetime64[D]")
    yield "datetime64[ns]", np.array(DAYS + ["NaT"], dtype="datetime64[ns]")
    yield "Series", pd.Series(pd.to_datetime(DAYS + [None]), index=list("wxyz"))
    yield "aware Series", pd.Series(pd.to_datetime(DAYS).tz_localize("Asia/Tehran"))
    yield "DatetimeIndex", pd.DatetimeIndex(DAYS)
    yield "list", [dt.date.fromisoformat(d) for d in DAYS] + [None]


CALLS = {
    "to_persian": lambda v: persiandate.to_persian(v),
    "format": lambda v: persiandate.format(v, "%Y/%m/%d"),
    "to_hijri": lambda v: persiandate.to_hijri(v),
    "is_day_off": lambda v: persiandate.is_day_off(v),
    "working_days": lambda v: persiandate.working_days(v, dt.date(2025, 4, 1)),
    "add_working_days": lambda v: persiandate.add_working_days(v, 2),
    "accessor": lambda v: (pd.Series(v).persian.trunc("quarter"), pd.Series(v).persian.year,
                           pd.Series(v).persian.strftime("%B"), pd.Series(v).hijri.month),
}


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
@pytest.mark.parametrize("kind, values", list(inputs()), ids=[k for k, _ in inputs()])
def test_no_input_is_changed_in_place(kind, values, call):
    before = values.copy() if hasattr(values, "copy") else list(values)
    results = call(values)
    for result in results if isinstance(results, tuple) else (results,):
        # Writing into a result leaves the input as it was (no view of it comes back).
        if isinstance(result, (pd.Series, pd.DataFrame)) and len(result):
            result.iloc[0] = result.iloc[-1]
        elif isinstance(result, np.ndarray) and result.size and result.flags.writeable:
            result.flat[0] = result.flat[-1]
    if isinstance(values, (pd.Series, pd.Index)):
        assert values.equals(before)
    elif isinstance(values, np.ndarray):
        np.testing.assert_array_equal(values, before)
    else:
        assert values == before


def test_parse_leaves_its_texts_as_they_were():
    texts = pd.Series(["1404/1/1", None])
    array = np.array(["1404/1/1", "1403/12/30"])
    before = texts.copy(), array.copy()
    persiandate.parse(texts)
    persiandate.parse(array)
    assert texts.equals(before[0]) and (array == before[1]).all()
