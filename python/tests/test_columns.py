# SPDX-License-Identifier: MIT
"""The column functions: every day 1900-2100 against the scalars and the C++ library, units,
missing values and errors."""

import datetime as dt

import numpy as np
import pandas as pd
import pytest

import persiandate
from persiandate import ArithmeticDate, Date

RULES = [("observed", Date), ("arithmetic", ArithmeticDate)]


@pytest.fixture(scope="module")
def every_day(library_days):
    """Every day 1900-01-01..2100-12-31 as datetime64[D]."""
    return library_days["day"].view("datetime64[D]")


@pytest.mark.parametrize("rule, cls", RULES)
def test_every_day_against_the_library_and_the_scalars(library_days, every_day, rule, cls):
    columns = persiandate.to_persian(every_day, rule=rule)
    for column, expected in zip(columns, library_days[rule]):
        assert column.dtype == np.int32
        np.testing.assert_array_equal(column, expected)
    # The scalar type one day at a time gives the same dates.
    scalars = [cls.from_date(day) for day in every_day.tolist()]
    assert [(d.year, d.month, d.day) for d in scalars] == list(zip(*(c.tolist() for c in columns)))
    # Back again, and through the written form.
    np.testing.assert_array_equal(persiandate.from_persian(*columns, rule=rule), every_day)
    written = persiandate.format(every_day, "%Y/%-m/%-d", rule=rule)
    assert written.tolist() == [str(d) for d in scalars]
    np.testing.assert_array_equal(persiandate.parse(written, rule=rule), every_day)


def test_every_day_formatted_as_the_library_formats(library_days, every_day):
    texts = persiandate.format(every_day, "%A %-d %B %Y %j", digits="persian")
    assert texts.tolist() == library_days["text"]


def test_a_sample_against_convertdate(every_day):
    """Debian's convertdate (pure Python, slow) as an outside reference on every 101st day: its
    Persian calendar is computed from the March equinox at Tehran, as the observed one is."""
    persian = pytest.importorskip("convertdate.persian")
    sample = every_day[::101]
    years, months, days = persiandate.to_persian(sample)
    for i, day in enumerate(sample.tolist()):
        assert persian.from_gregorian(day.year, day.month, day.day) == (years[i], months[i], days[i]), day


@pytest.mark.parametrize(
    "values",
    [
        np.array(["1969-12-31T23:59:59", "1970-01-01T00:00:00", "2025-03-20T12:00"], dtype="datetime64[s]"),
        np.array(["1969-12-31T23:59:59.999999999", "1970-01-01", "2025-03-20T23:59"], dtype="datetime64[ns]"),
        np.array(["1969-12-31T23:00", "1970-01-01T00:00", "2025-03-20T01:00"], dtype="datetime64[h]"),
        np.array(["1969-12-31T23:59:59.5", "1970-01-01", "2025-03-20"], dtype="datetime64[ms]"),
        np.array(["1969-12-31T23:59:50", "1970-01-01", "2025-03-20T00:00:10"], dtype="datetime64[10s]"),
    ],
    ids=lambda v: str(v.dtype),
)
def test_any_unit_takes_the_day_with_the_floor(values):
    # 1969-12-31 (before 1970: the floor, not truncation toward zero), 1970-01-01, 2025-03-20.
    expected = [[1348, 1348, 1403], [10, 10, 12], [10, 11, 30]]
    assert [c.tolist() for c in persiandate.to_persian(values)] == expected


def test_coarse_units_and_shapes():
    months = np.array(["2025-03", "2025-04"], dtype="datetime64[M]")
    assert [c.tolist() for c in persiandate.to_persian(months)] == [[1403, 1404], [12, 1], [11, 12]]
    grid = np.arange("2025-03-19", "2025-03-25", dtype="datetime64[D]").reshape(2, 3)
    years, _, days = persiandate.to_persian(grid)
    assert years.shape == (2, 3) and days.tolist() == [[29, 30, 1], [2, 3, 4]]
    assert persiandate.format(grid, "%-d").shape == (2, 3)


def test_far_counts_of_coarse_units_are_no_date():
    # numpy's cast of weeks, months and years to days wraps silently: (2**64 + 5) // 7 weeks
    # would come out as 1970-01-06. Such a count is far beyond every Persian year.
    values = np.array([(2**64 + 5) // 7, 2**62, 1], dtype="datetime64[W]")
    with pytest.raises(ValueError, match=r"^values\[0\]"):
        persiandate.to_persian(values, rule="arithmetic")
    years, months, days = persiandate.to_persian(values, rule="arithmetic", errors="coerce")
    assert years.tolist() == [0, 0, 1348] and days.tolist() == [0, 0, 18]
    for dtype in ("datetime64[Y]", "datetime64[M]", "datetime64[5D]"):
        far = np.array([2**62, -(2**62), 0], dtype=dtype)
        assert persiandate.to_persian(far, errors="coerce")[0].tolist() == [0, 0, 1348]


def test_units_below_a_picosecond():
    # numpy casts femto- and attoseconds to days through no 64-bit factor; the day is the floor.
    for unit in ("fs", "as"):
        values = np.array([-1, 0], dtype=f"datetime64[{unit}]")
        assert [c.tolist() for c in persiandate.to_persian(values)] == [[1348, 1348], [10, 10], [10, 11]]


@pytest.mark.parametrize("dtype", [">M8[D]", ">M8[h]", ">M8[ns]", ">M8[M]"])
def test_big_endian_arrays_read_their_values(dtype):
    # Arrays from files written elsewhere (FITS, HDF5, np.load of a foreign .npy) hold
    # non-native byte orders; their values, not their bytes, are the dates.
    values = np.array(["2025-03-20", "NaT", "2025-04-01"], dtype=dtype)
    native = values.astype(values.dtype.newbyteorder("="))
    assert [c.tolist() for c in persiandate.to_persian(values)] == [
        c.tolist() for c in persiandate.to_persian(native)
    ]
    assert persiandate.format(values, "%Y/%m/%d").tolist() == persiandate.format(native, "%Y/%m/%d").tolist()


def test_series_gives_a_dataframe_with_its_index():
    s = pd.Series(pd.to_datetime([pd.Timestamp("2025-03-20"), pd.Timestamp("2025-03-21 13:00"), pd.NaT]),
                  index=["a", "b", "c"])
    frame = persiandate.to_persian(s)
    assert list(frame.columns) == ["year", "month", "day"]
    assert list(frame.index) == ["a", "b", "c"]
    assert frame.loc["a"].tolist() == [1403, 12, 30] and frame.loc["b"].tolist() == [1404, 1, 1]
    assert frame.loc["c"].isna().all() and str(frame.year.dtype) == "Int32"
    plain = persiandate.to_persian(s.dropna())
    assert all(str(t) == "int32" for t in plain.dtypes)


def test_datetimeindex_and_zones():
    index = pd.date_range("2025-03-19", periods=3)
    assert [c.tolist() for c in persiandate.to_persian(index)] == [[1403, 1403, 1404], [12, 12, 1], [29, 30, 1]]
    # A zone-aware column: the date as written in its zone (22:00 UTC is the next day in Tehran).
    tehran = pd.Series(pd.to_datetime(["2025-03-20 22:00"]).tz_localize("UTC").tz_convert("Asia/Tehran"))
    assert persiandate.to_persian(tehran).iloc[0].tolist() == [1404, 1, 1]


def test_lists_of_dates_with_missing_values():
    values = [dt.date(2025, 3, 20), None, pd.NaT, float("nan"), dt.datetime(2025, 3, 21, 5), pd.Timestamp("2025-03-22")]
    years, months, days = persiandate.to_persian(values)
    assert years.tolist() == [1403, 0, 0, 0, 1404, 1404]
    assert days.tolist() == [30, 0, 0, 0, 1, 2]
    assert persiandate.format(values, "%Y").tolist() == ["1403", None, None, None, "1404", "1404"]
    with pytest.raises(TypeError, match=r"values\[1\]"):
        persiandate.to_persian([dt.date(2025, 3, 20), "2025-03-21"])
    with pytest.raises(TypeError):
        persiandate.to_persian("2025-03-20")
    with pytest.raises(TypeError):
        persiandate.to_persian(dt.date(2025, 3, 20))


def test_nat_gives_missing_values():
    values = np.array(["2025-03-20", "NaT"], dtype="datetime64[D]")
    assert [c.tolist() for c in persiandate.to_persian(values)] == [[1403, 0], [12, 0], [30, 0]]
    assert persiandate.format(values, "%Y").tolist() == ["1403", None]
    out = persiandate.from_persian([1403, np.nan], [12, 1], [30, 1])
    assert out[0] == np.datetime64("2025-03-20") and np.isnat(out[1])
    nullable = persiandate.from_persian(pd.array([1404, None], dtype="Int32"), 1, 1)
    assert nullable[0] == np.datetime64("2025-03-21") and np.isnat(nullable[1])
    parsed = persiandate.parse(["1404/1/1", None, float("nan"), pd.NA])
    assert parsed[0] == np.datetime64("2025-03-21") and np.isnat(parsed[1:]).all()


def test_days_outside_the_rule_raise_or_are_coerced():
    values = np.array(["2025-03-20", "0500-01-01", "4000-01-01"], dtype="datetime64[D]")
    with pytest.raises(ValueError, match=r"values\[1\] is (numpy|np).datetime64\('0500-01-01'\)"):
        persiandate.to_persian(values)
    assert persiandate.to_persian(values, errors="coerce")[0].tolist() == [1403, 0, 0]
    assert persiandate.to_persian(values, rule="arithmetic")[0].tolist() == [1404, -123, 3378]
    assert persiandate.format(values, "%Y", errors="coerce").tolist() == ["1403", None, None]
    with pytest.raises(ValueError, match=r"values\[1\]"):
        persiandate.format(values, "%Y")
    s = pd.Series(pd.to_datetime(["2025-03-20", "1700-01-01"]), index=[10, 20])
    assert persiandate.to_persian(s).year.tolist() == [1403, 1078]


def test_from_persian_errors():
    with pytest.raises(ValueError, match="position 1, 1403/12/30"):
        persiandate.from_persian([1404, 1403], [1, 12], [1, 30], rule="arithmetic")
    coerced = persiandate.from_persian([1404, 1403], [1, 12], [1, 30], rule="arithmetic", errors="coerce")
    assert coerced[0] == np.datetime64("2025-03-20") and np.isnat(coerced[1])
    # 2**64 - 1403 as uint64 is no year, not the arithmetic year -1403 that a wrapping cast makes.
    with pytest.raises(ValueError, match="position 0"):
        persiandate.from_persian(np.array([2**64 - 1403], dtype=np.uint64), 1, 1, rule="arithmetic")
    for bad in ([2**40], [1403.5], [3178]):
        with pytest.raises(ValueError, match="position 0"):
            persiandate.from_persian(bad, 1, 1)
    with pytest.raises(TypeError):
        persiandate.from_persian(["1403"], 1, 1)
    # Broadcasting, as numpy does.
    out = persiandate.from_persian(1404, [1, 2], 1)
    assert out.tolist() == [dt.date(2025, 3, 21), dt.date(2025, 4, 21)] and out.dtype == "datetime64[D]"


def test_parse_errors_and_reference_year():
    with pytest.raises(ValueError, match=r"texts\[1\] is 'abc'"):
        persiandate.parse(["1404/1/1", "abc"])
    assert np.isnat(persiandate.parse(["1404/1/1", "1403/12/31"], errors="coerce")[1])
    # A str with no UTF-8 form (a lone surrogate, as os.fsdecode gives) is text that is no date.
    with pytest.raises(ValueError, match=r"^texts\[1\] is '1404/1/1\\udc80'"):
        persiandate.parse(["1404/1/1", "1404/1/1\udc80"])
    assert np.isnat(persiandate.parse(["1404/1/1", "\udc80"], errors="coerce")).tolist() == [False, True]
    with pytest.raises(TypeError, match=r"texts\[0\]"):
        persiandate.parse([1404])
    with pytest.raises(TypeError):
        persiandate.parse("1404/1/1")
    assert persiandate.parse(["3/12/30"], reference_year=1405)[0] == np.datetime64("2025-03-20")
    assert persiandate.parse(np.array(["1404/1/1"]))[0] == np.datetime64("2025-03-21")


@pytest.mark.parametrize("call", [
    lambda: persiandate.to_persian(np.array(["2025-01-01"], dtype="datetime64[D]"), rule="julian"),
    lambda: persiandate.to_persian(np.array(["2025-01-01"], dtype="datetime64[D]"), errors="ignore"),
    lambda: persiandate.format(np.array(["2025-01-01"], dtype="datetime64[D]"), "%Y", digits="roman"),
])
def test_unknown_options(call):
    with pytest.raises(ValueError):
        call()


def test_columns_by_pattern_and_name_set():
    values = np.array(["2025-04-29", "NaT"], dtype="datetime64[D]")
    assert persiandate.format(values, "%-d %B", names="latin").tolist() == ["9 Ordibehesht", None]
    texts = ["9 Ordibehesht 1404", "9 ثور 1404", None]
    parsed = persiandate.parse(texts, pattern="%-d %B %Y")
    assert parsed[:2].tolist() == [dt.date(2025, 4, 29)] * 2 and np.isnat(parsed[2])
    with pytest.raises(ValueError, match="no conversion"):
        persiandate.format(values, "%H")


def test_threads_convert_at_once(every_day):
    """The loops release the GIL: threads running them together each get the whole answer."""
    import threading

    expected = persiandate.format(every_day, "%Y/%m/%d")
    years = persiandate.to_persian(every_day)[0]
    results = []

    def work():
        results.append(
            (persiandate.format(every_day, "%Y/%m/%d") == expected).all()
            and (persiandate.to_persian(every_day)[0] == years).all()
        )

    threads = [threading.Thread(target=work) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [True] * 4
