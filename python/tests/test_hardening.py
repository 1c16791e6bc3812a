# SPDX-License-Identifier: MIT
"""Hostile callers: inputs that once crashed the interpreter (run in a child interpreter), every
datetime64 unit and multiplier against exact integer arithmetic, values of every type, pickling
at every protocol, and a property test over arbitrary arrays and objects."""

import copy
import os
import pickle
import subprocess
import sys
import textwrap
import warnings

import numpy as np
import pandas as pd
import pytest

import persiandate
from persiandate import ArithmeticDate, Date, HijriDate


def run_child(code: str) -> subprocess.CompletedProcess:
    """Runs code in a child interpreter that imports the module as this one does."""
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                          env=dict(os.environ), timeout=300)


CRASHERS = {
    # parse once kept pointers into the list's str objects with the GIL released: another thread
    # clearing the list freed them under the loop.
    "list cleared while parse runs": """
        import threading, time, persiandate
        texts = ["۱۴۰۳/۱۲/%d" % (1 + i % 29) for i in range(2_000_000)]
        t = threading.Thread(target=lambda: persiandate.parse(texts, errors="coerce"))
        t.start(); time.sleep(0.02); texts.clear()
        junk = ["x" * 40 + str(i) for i in range(2_000_000)]
        t.join()
        print("ok")
    """,
    # A list whose __len__ lies once made the loops read past the list.
    "list with a lying __len__": """
        import datetime, persiandate
        class L(list):
            __len__ = lambda s: super(L, s).__len__() + 10**7
        assert persiandate.to_persian(L([datetime.date(2025, 3, 20)]))[0].tolist() == [1403]
        assert persiandate.parse(L(["1404/1/1"])).tolist() == [datetime.date(2025, 3, 21)]
        assert persiandate.format(L([datetime.date(2025, 3, 20)]), "%Y").tolist() == ["1403"]
        print("ok")
    """,
    # pickle protocols 0 and 1 once aborted with "instance allocation failed".
    "pickling at protocols 0 and 1": """
        import pickle, persiandate
        for value in (persiandate.Date(1403, 12, 30), persiandate.ArithmeticDate(1403, 12, 29),
                      persiandate.HijriDate(1446, 9, 1)):
            for protocol in (0, 1):
                assert pickle.loads(pickle.dumps(value, protocol)) == value
            value.__reduce_ex__(1)
        print("ok")
    """,
    "an instance made without __init__": """
        import persiandate
        for cls in (persiandate.Date, persiandate.ArithmeticDate, persiandate.HijriDate):
            try:
                cls.__new__(cls)
            except TypeError:
                pass
            else:
                raise SystemExit("an instance without fields")
        print("ok")
    """,
}


def test_first_arrays_made_by_threads_at_once_do_not_hang():
    # The Arrow bridge's first call, from several threads before any other (as DuckDB's threads
    # make it), once deadlocked where pybind11 looked up numpy's C API.
    pytest.importorskip("pyarrow")
    result = run_child("""
        import threading, numpy as np, pyarrow as pa, persiandate
        from persiandate import _arrow
        days = pa.array(np.arange(1_000_000).astype("datetime64[D]"))
        threads = [threading.Thread(target=lambda: _arrow.fields(days, ["year"], errors="coerce"))
                   for _ in range(4)]
        for t in threads: t.start()
        for t in threads: t.join()
        print("ok")
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "ok"


@pytest.mark.parametrize("code", CRASHERS.values(), ids=CRASHERS.keys())
def test_former_crashers_run_to_the_end(code):
    result = run_child(code)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "ok"


@pytest.mark.parametrize("value", [Date(1403, 12, 30), ArithmeticDate(-1, 12, 30), HijriDate(1446, 9, 1)])
def test_dates_pickle_and_copy_at_every_protocol(value):
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        back = pickle.loads(pickle.dumps(value, protocol))
        assert back == value and type(back) is type(value)
    assert copy.copy(value) == value and copy.deepcopy(value) == value
    # __new__ makes the whole value; __init__ cannot change it afterwards.
    made = type(value).__new__(type(value), value.year, value.month, value.day)
    assert made == value
    made.__init__(1400, 1, 1)
    assert made == value
    with pytest.raises(TypeError):
        type(value).__new__(type(value))
    with pytest.raises(TypeError):
        class Sub(type(value)):  # noqa: F841  final: a subclass would lose __new__'s fields
            pass


# Seconds per unit as a fraction (numerator, denominator); months and years apart.
UNIT_SECONDS = {
    "W": (7 * 86400, 1), "D": (86400, 1), "h": (3600, 1), "m": (60, 1), "s": (1, 1),
    "ms": (1, 10**3), "us": (1, 10**6), "ns": (1, 10**9), "ps": (1, 10**12), "fs": (1, 10**15), "as": (1, 10**18),
}
MULTIPLIERS = [1, 2, 7, 10, 100, 1000, 86400]


def exact_days(counts, unit, multiplier):
    """The day of each count, by Python's integers: the floor, as numpy's cast to days takes it."""
    if unit in ("M", "Y"):
        months = [c * multiplier * (12 if unit == "Y" else 1) for c in counts]
        return [np.datetime64(f"{1970 + m // 12:04d}-{m % 12 + 1:02d}-01").astype("datetime64[D]").astype(np.int64)
                for m in months]
    num, den = UNIT_SECONDS[unit]
    return [(c * multiplier * num // den) // 86400 for c in counts]


@pytest.mark.parametrize("unit", list(UNIT_SECONDS) + ["M", "Y"])
@pytest.mark.parametrize("multiplier", MULTIPLIERS)
def test_every_unit_and_multiplier_gives_the_day_of_each_value(unit, multiplier):
    rng = np.random.default_rng(abs(hash((unit, multiplier))) % 2**32)
    if unit in ("M", "Y"):
        most = max(2, 12 * 2000 // multiplier // (12 if unit == "Y" else 1))  # the years 0 to 4000 or so
    else:
        num, den = UNIT_SECONDS[unit]
        most = min(2**62, 700_000 * 86400 * den // (num * multiplier))  # about ±1900 years
    counts = [int(c) for c in rng.integers(-most, most, 400)] + [-1, 0, 1, most - 1, -most]
    values = np.array(counts, dtype=np.int64).view(f"datetime64[{multiplier}{unit}]")
    expected = np.array(exact_days(counts, unit, multiplier), dtype=np.int64).view("datetime64[D]")
    got = persiandate.to_persian(values, rule="arithmetic")
    np.testing.assert_array_equal(np.stack(got), np.stack(persiandate.to_persian(expected, rule="arithmetic")))
    # numpy's own cast agrees for a few multipliers (for others it wraps silently: [7ns]).
    if multiplier not in (1, 2, 10, 100):
        return
    try:
        numpy_days = values.astype("datetime64[D]")
    except OverflowError:
        return
    np.testing.assert_array_equal(numpy_days, expected)


def test_multiplied_units_that_were_wrong():
    assert persiandate.format(np.array(["2025-03-20"], "datetime64[10ms]"), "%Y/%m/%d").tolist() == ["1403/12/30"]
    for dtype in ("datetime64[100us]", "datetime64[100ns]", "datetime64[2s]"):
        values = np.array(["2025-03-20T23:59:58", "1969-12-31T23:59:58"], dtype=dtype)
        assert persiandate.format(values, "%Y/%m/%d %H:%M:%S").tolist() == [
            "1403/12/30 23:59:58", "1348/10/10 23:59:58"], dtype
    # Multiples of picoseconds, which numpy's cast to days refuses with an OverflowError.
    values = np.array([1742515198 * 10**8, -(10**8)], dtype=np.int64).view("datetime64[10000ps]")
    assert persiandate.format(values, "%Y/%m/%d %H:%M:%S").tolist() == ["1403/12/30 23:59:58", "1348/10/10 23:59:59"]
    # Near int64's smallest count (one above NaT) of femto- and attoseconds: before 1970, not after.
    for unit, day in (("fs", -1), ("as", -1)):
        values = np.array([np.iinfo(np.int64).min + 1], dtype=np.int64).view(f"datetime64[{unit}]")
        assert persiandate.to_persian(values, rule="arithmetic") == persiandate.to_persian(
            np.array([day], dtype="datetime64[D]"), rule="arithmetic")


def test_far_multiplied_counts_are_no_date():
    far = np.array([2**62, -(2**62)], dtype=np.int64).view("datetime64[1000D]")
    with pytest.raises(ValueError, match=r"values\[0\]"):
        persiandate.to_persian(far, rule="arithmetic")
    assert persiandate.to_persian(far, rule="arithmetic", errors="coerce")[0].tolist() == [0, 0]
    # An array of numpy's unitless NaT holds missing values only (made from its count: numpy 2.5
    # warns that the generic unit is deprecated when "NaT" text is read into one).
    unitless = np.array([np.iinfo(np.int64).min], dtype=np.int64).view("datetime64")
    assert np.datetime_data(unitless.dtype)[0] == "generic"
    assert persiandate.to_persian(unitless)[0].tolist() == [0]


@pytest.mark.parametrize("dtype", ["datetime64[3D]", "datetime64[10ms]", "datetime64[D]", "timedelta64[s]"])
def test_parse_refuses_arrays_of_times_that_numpy_cannot_show(dtype):
    # Far values that numpy 2.5 cannot turn into objects (OverflowError): no text, a TypeError.
    values = np.array([2**62, np.iinfo(np.int64).max], dtype=np.int64).view(dtype)
    with pytest.raises(TypeError, match="not of text"):
        persiandate.parse(values, errors="coerce")
    missing = np.array([np.iinfo(np.int64).min], dtype=np.int64).view(dtype)
    assert np.isnat(persiandate.parse(missing)).all()


@pytest.mark.parametrize(
    "years, error",
    [
        (pd.Series([1403.5], dtype="Float64"), "not an integer"),
        (pd.array([1403.5, None], dtype="Float64"), "not an integer"),
        ([1403.5], "not an integer"),
        (pd.Series([2**40], dtype="Int64"), "position 0"),
    ],
)
def test_parts_with_fractions_or_beyond_32_bits_are_refused(years, error):
    with pytest.raises(ValueError, match=error):
        persiandate.from_persian(years, 12, 30)


def test_whole_nullable_parts_are_taken():
    out = persiandate.from_persian(pd.Series([1403.0, None], dtype="Float64"), 12, 30)
    assert out[0] == pd.Timestamp("2025-03-20") and pd.isna(out[1])
    coerced = persiandate.from_persian(pd.Series([1403.5, 1403.0], dtype="Float64"), 12, 30, errors="coerce")
    assert pd.isna(coerced[0]) and coerced[1] == pd.Timestamp("2025-03-20")


# ---- Property: never a crash, an answer or a TypeError/ValueError -------------------------------

hypothesis = pytest.importorskip("hypothesis")
from hypothesis import HealthCheck, given, settings, strategies as st  # noqa: E402
from hypothesis.extra import numpy as hnp  # noqa: E402

DTYPES = st.one_of(
    st.sampled_from(["datetime64[Y]", "datetime64[M]", "datetime64[W]", "datetime64[D]", "datetime64[h]",
                     "datetime64[s]", "datetime64[ms]", "datetime64[us]", "datetime64[ns]", "datetime64[ps]",
                     "datetime64[fs]", "datetime64[as]", "datetime64[10ms]", "datetime64[3D]", ">M8[ns]",
                     "int64", "float64", "int8", "uint64", "bool", "U8", "O"]),
)
OBJECTS = st.one_of(
    st.none(), st.integers(), st.floats(), st.text(max_size=12), st.binary(max_size=8), st.dates(),
    st.datetimes(), st.just(pd.NaT), st.just(pd.NA), st.builds(object),
)


def series_of(values, dtype=None):
    """pd.Series(values, dtype) without pandas 1.5's FutureWarning on inferring datetimes or
    timedeltas from text among objects: pandas' own, while the test builds its input."""
    with warnings.catch_warnings():
        warnings.filterwarnings("ignore", "Inferring .* from data containing strings", FutureWarning)
        return pd.Series(values, dtype=dtype)


@st.composite
def columns(draw):
    kind = draw(st.sampled_from(["array", "list", "series"]))
    if kind == "list":
        return draw(st.lists(OBJECTS, max_size=6))
    dtype = np.dtype(draw(DTYPES))
    if dtype.kind == "O":
        array = np.array(draw(st.lists(OBJECTS, max_size=6)) + [None], dtype=object)[:-1]
    elif dtype.kind == "U":
        array = np.array(draw(st.lists(st.text(max_size=8), max_size=6)), dtype=dtype)
    else:
        base = np.dtype(dtype.newbyteorder("=")) if dtype.kind == "M" else dtype
        elements = st.integers(-(2**63), 2**63 - 1) if dtype.kind == "M" else None
        array = draw(hnp.arrays(np.int64 if dtype.kind == "M" else base, draw(hnp.array_shapes(min_dims=0, max_dims=2,
                                                                                               max_side=4)),
                                elements=elements))
        if dtype.kind == "M":
            array = array.view(base).astype(dtype)
    if kind == "series" and array.ndim == 1 and array.dtype.isnative:  # pandas 1.5 asserts on others
        try:
            return series_of(array)
        except (TypeError, ValueError, OverflowError):
            return array
    return array


def accessor(values):
    """The .persian accessor of values as a Series; TypeError where pandas' accessor says there is
    none (an AttributeError, as for .dt)."""
    if isinstance(values, np.ndarray) and not values.dtype.isnative:  # pandas 1.5 asserts on these
        values = values.astype(values.dtype.newbyteorder("="))
    try:
        series = series_of(values, dtype=object if np.size(values) == 0 else None)
    except OverflowError as error:  # numpy 2.5 may not show a far value of a 0-d array to pandas
        raise TypeError("no Series of these values") from error
    if not hasattr(series, "persian"):
        raise TypeError("no accessor")
    return series.persian


CALLS = [
    lambda v: persiandate.to_persian(v, errors="coerce"),
    lambda v: persiandate.to_persian(v, rule="arithmetic"),
    lambda v: persiandate.format(v, "%A %-d %B %Y %H:%M", errors="coerce"),
    lambda v: persiandate.format(v, "%Y", calendar="hijri", errors="coerce"),
    lambda v: persiandate.parse(v, errors="coerce"),
    lambda v: persiandate.parse(v, pattern="%-d %B %Y"),
    lambda v: persiandate.from_persian(v, 1, 1, errors="coerce"),
    lambda v: persiandate.from_persian(1404, v, 1, rule="arithmetic"),
    lambda v: persiandate.from_hijri(v, 1, 1, errors="coerce"),
    lambda v: persiandate.to_hijri(v, errors="coerce"),
    lambda v: persiandate.is_day_off(v),
    lambda v: persiandate.working_days(v, v),
    lambda v: persiandate.add_working_days(v, 3),
    lambda v: accessor(v).trunc("week", errors="coerce"),
    lambda v: accessor(v).weekday,
]


# The same examples on every run (derandomize, no example database): CI is not a search.
@settings(max_examples=150, deadline=None, derandomize=True, database=None,
          suppress_health_check=list(HealthCheck))
@given(values=columns(), call=st.sampled_from(CALLS))
def test_any_column_gives_an_answer_or_a_type_or_value_error(values, call):
    array = isinstance(values, np.ndarray)
    before = (values.copy(), list(values.ravel())) if array else None
    try:
        call(values)
    except (TypeError, ValueError):
        pass
    if array:  # the input left as it was
        assert values.dtype == before[0].dtype and values.shape == before[0].shape
        if values.dtype == object:
            assert all(a is b for a, b in zip(values.ravel(), before[1]))
        else:
            np.testing.assert_array_equal(values, before[0])
