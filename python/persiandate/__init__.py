# SPDX-License-Identifier: MIT
"""Persian (Solar Hijri) dates over the PersianDate C++ library, one at a time or whole columns.

Two calendars: ``Date`` and the default ``rule="observed"`` follow Iran's official calendar, whose
year begins on the day of the March equinox in Iran Standard Time when it falls before noon (the
years 1 to 3177); ``ArithmeticDate`` and ``rule="arithmetic"`` the 2820-year arithmetic cycle.

Scalars::

    >>> import datetime, persiandate
    >>> persiandate.Date.from_date(datetime.date(2025, 3, 20))
    persiandate.Date(1403, 12, 30)
    >>> str(persiandate.ArithmeticDate.from_date(datetime.date(2025, 3, 20)))
    '1404/1/1'

Columns (numpy ``datetime64`` arrays of any unit, pandas Series and DatetimeIndex, lists of
``datetime.date``): ``to_persian``, ``from_persian``, ``format`` and ``parse`` loop in C++ without
the GIL. Missing values (NaT, None, NaN, pandas.NA) give missing values: NaT in datetime64
results, None in text, 0 in the plain int32 arrays of ``to_persian`` (the library's "no date":
no month is 0) and pandas' <NA> in its DataFrame. A value that is no date under the rule (a day
outside the observed years, text that is no date) raises ``ValueError`` naming its position, or,
with ``errors="coerce"``, gives a missing value as pandas does.

Importing the package registers the pandas accessor ``.persian`` on Series and Index when pandas
is installed: ``s.persian.year``, ``.month``, ``.day``, ``.weekday``, ``.strftime(pattern)``,
``.trunc("month")``, and ``s.persian("arithmetic")`` for the arithmetic calendar.
"""

from __future__ import annotations

import datetime as _datetime

import numpy as _np

from ._persiandate import (
    OBSERVED_FIRST_YEAR,
    OBSERVED_LAST_YEAR,
    ArithmeticDate,
    Date,
    __version__,
)
from . import _persiandate as _core

__all__ = [
    "Date",
    "ArithmeticDate",
    "OBSERVED_FIRST_YEAR",
    "OBSERVED_LAST_YEAR",
    "to_persian",
    "from_persian",
    "format",
    "parse",
]

_NAT = _np.iinfo(_np.int64).min
_UNITS_PER_DAY = {
    "D": 1,
    "h": 24,
    "m": 24 * 60,
    "s": 24 * 60 * 60,
    "ms": 24 * 60 * 60 * 1000,
    "us": 24 * 60 * 60 * 1000_000,
    "ns": 24 * 60 * 60 * 1000_000_000,
    "ps": 24 * 60 * 60 * 1000_000_000_000,
}
# At most the days of one of these units, for the coarse units whose cast numpy does not check.
_MOST_DAYS_PER_UNIT = {"D": 1, "W": 7, "M": 31, "Y": 366}
# Beyond this many days from 1970 lies no day of a 32-bit Persian year (about 7.9e11 days).
_DAY_LIMIT = 10**12

try:  # pandas is optional: without it the accessor is not there and Series are not taken
    import pandas as _pd
except ImportError:  # pragma: no cover - Debian's python3-pandas is installed for the tests
    _pd = None


def _missing_objects() -> tuple:
    """The objects besides None and float NaN that stand for a missing value: pandas' NaT and NA."""
    if _pd is None:
        return ()
    return (_pd.NaT, _pd.NA)


def _check_errors(errors: str) -> bool:
    """True for errors="coerce", False for "raise"; ValueError for anything else."""
    if errors == "raise":
        return False
    if errors == "coerce":
        return True
    raise ValueError(f"errors is {errors!r}; it takes 'raise' or 'coerce'")


def _datetime64_counts(array: _np.ndarray) -> tuple[_np.ndarray, int]:
    """A datetime64 array as int64 counts (a view where the unit allows) and the counts per day."""
    if not array.dtype.isnative:  # a big-endian array read on this machine: its values, swapped
        array = array.astype(array.dtype.newbyteorder("="))
    unit, count = _np.datetime_data(array.dtype)
    if count == 1 and unit in _UNITS_PER_DAY:
        return array.view(_np.int64), _UNITS_PER_DAY[unit]
    if unit in ("fs", "as"):
        # numpy has no factor from these to days within 64 bits; picoseconds first (the floor).
        return _datetime64_counts(array.astype("datetime64[ps]"))
    # Weeks, months, years and multiples: numpy's own cast, which takes the day of each value
    # (the floor, as for every other unit). Its product wraps silently (2**64 // 7 + 1 weeks
    # gives 1970-01-06), so a count of more units than any Persian year's day is beyond is
    # held beyond them first, where it gives no date.
    counts = array.view(_np.int64)
    most = _DAY_LIMIT // (_MOST_DAYS_PER_UNIT.get(unit, 1) * count) + 1
    beyond = (counts != _NAT) & ((counts > most) | (counts < -most))
    if beyond.any():
        array = _np.where(beyond, _np.int64(most), counts).view(array.dtype)
    return array.astype("datetime64[D]").view(_np.int64), 1


class _Days:
    """The values of a column as int64 counts, with what is needed to give results back."""

    def __init__(self, values) -> None:
        """Takes what to_persian takes; TypeError for anything else."""
        self.values = values
        self.index = None  # the Series' index, for results that keep it
        self.name = None
        self.shape = None  # the shape of an ndarray's results
        if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
            if isinstance(values, _pd.Series):
                self.index = values.index
                self.name = values.name
            if _pd.api.types.is_datetime64_any_dtype(values.dtype):
                if getattr(values.dtype, "tz", None) is not None:
                    # The date as written in the Series' zone.
                    values = (values.dt if isinstance(values, _pd.Series) else values).tz_localize(None)
                array = _np.asarray(values.to_numpy(dtype="datetime64[ns]"))
                self.counts, self.units_per_day = _datetime64_counts(array)
            else:
                objects = values.to_numpy(dtype=object)
                self.counts = _core._days_of_objects(objects, _missing_objects())
                self.units_per_day = 1
            self.shape = (len(values),)
            return
        if isinstance(values, _np.ndarray) and values.dtype.kind == "M":
            self.shape = values.shape
            self.counts, self.units_per_day = _datetime64_counts(_np.ascontiguousarray(values).ravel())
            return
        if isinstance(values, (_datetime.date, str, bytes)) or not hasattr(values, "__len__"):
            raise TypeError(
                "values is a "
                f"{type(values).__name__}; it takes a numpy datetime64 array, a pandas Series or "
                "DatetimeIndex, or a sequence of datetime.date (Date.from_date converts one date)"
            )
        objects = values.ravel() if isinstance(values, _np.ndarray) else values
        self.shape = _np.shape(values) if isinstance(values, _np.ndarray) else (len(values),)
        self.counts = _core._days_of_objects(objects, _missing_objects())
        self.units_per_day = 1

    def item(self, position: int):
        """The value at a position, for messages."""
        if self.index is not None:
            return self.values.iloc[position]
        if isinstance(self.values, _np.ndarray):
            return self.values.ravel()[position]
        if _pd is not None and isinstance(self.values, _pd.Index):
            return self.values[position]
        return list(self.values)[position]

    def where(self, position: int) -> str:
        """values[position], with the Series' label where there is one."""
        if self.index is not None:
            return f"values[{position}] (label {self.index[position]!r})"
        return f"values[{position}]"

    def fail(self, position: int, rule: str) -> None:
        """Raises the ValueError for a day that is no date under the rule."""
        raise ValueError(
            f"{self.where(position)} is {self.item(position)!r}, not a day of the {rule} Persian "
            f"calendar{_YEARS if rule == 'observed' else ''}; errors='coerce' makes it missing"
        )


_YEARS = f" (which holds the years {OBSERVED_FIRST_YEAR} to {OBSERVED_LAST_YEAR})"


def _nullable(column: _np.ndarray, missing: _np.ndarray | None):
    """An int32 column for pandas: plain without missing values, else nullable with <NA>."""
    if missing is None or not missing.any():
        return column
    return _pd.arrays.IntegerArray(column, missing)


def to_persian(values, rule: str = "observed", errors: str = "raise"):
    """The Persian year, month and day of each value.

    values: a numpy datetime64 array of any unit (the day of each value is taken: the floor, so
    that 1969-12-31T23:00 is 1969-12-31), a pandas Series or DatetimeIndex (of a zone-aware one,
    the date as written in its zone), or a sequence of datetime.date (None, NaN and NaT being
    missing). rule: "observed" (Iran's official calendar) or "arithmetic".

    Returns a tuple of three int32 arrays (year, month, day) shaped like values, 0 in all three
    where a value is missing; for a Series, a DataFrame with the columns year, month and day and
    the Series' index, whose columns are int32, or nullable Int32 with <NA> where values are
    missing. A day outside the rule's years raises ValueError naming its position; with
    errors="coerce" it is missing instead.
    """
    coerce = _check_errors(errors)
    days = _Days(values)
    years, months, days_of_month, bad = _core._to_persian(days.counts, days.units_per_day, rule, coerce)
    if bad != _core.NO_BAD_VALUE:
        days.fail(bad, rule)
    if days.index is not None:
        missing = months == 0
        return _pd.DataFrame(
            {
                "year": _nullable(years, missing),
                "month": _nullable(months, missing),
                "day": _nullable(days_of_month, missing),
            },
            index=days.index,
            copy=False,
        )
    return tuple(column.reshape(days.shape) for column in (years, months, days_of_month))


def _integers(values, what: str) -> tuple[_np.ndarray, _np.ndarray | None, _np.ndarray | None]:
    """A column of integers as int64, its missing values (NaN, <NA>, None) and its non-integers."""
    if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
        if _pd.api.types.is_extension_array_dtype(values.dtype):
            missing = _np.asarray(values.isna())
            return _np.asarray(values.to_numpy(dtype="float64", na_value=0)).astype(_np.int64), missing, None
        values = values.to_numpy()
    array = _np.asarray(values)
    if array.dtype == object:
        missing = _np.array([v is None or (isinstance(v, float) and v != v) or
                             (_pd is not None and v is _pd.NA) for v in array.ravel()], dtype=bool)
        array = _np.array([0 if m else v for v, m in zip(array.ravel(), missing)]).reshape(array.shape)
        missing = missing.reshape(array.shape)
    else:
        missing = None
    if array.dtype.kind == "u" and array.dtype.itemsize == 8:
        # Beyond int64 the cast would wrap (2**64 - 1403 to -1403): held at 2**31, no valid part.
        array = _np.minimum(array, _np.uint64(2**31))
    if array.dtype.kind in "iub":
        return array.astype(_np.int64, copy=False), missing, None
    if array.dtype.kind == "f":
        nan = _np.isnan(array)
        missing = nan if missing is None else missing | nan
        filled = _np.where(nan, 0.0, array)
        fraction = filled != _np.floor(filled)
        # Beyond 32 bits no part is valid: held there, the cast is exact and defined.
        held = _np.clip(filled, -(2.0**31) - 1, 2.0**31)
        return held.astype(_np.int64), missing, fraction
    raise TypeError(f"{what} has dtype {array.dtype}; it takes integers")


def from_persian(years, months, days, rule: str = "observed", errors: str = "raise") -> _np.ndarray:
    """The days of Persian dates, as a numpy datetime64[D] array.

    years, months, days: integer arrays (or sequences, Series, scalars) that broadcast together;
    NaN, <NA> and None are missing and give NaT. A date that is not one under the rule
    (1403/12/30 arithmetic, a month 13, a year beyond the observed years) raises ValueError
    naming its position; with errors="coerce" it gives NaT.
    """
    coerce = _check_errors(errors)
    parts = [_integers(v, name) for v, name in ((years, "years"), (months, "months"), (days, "days"))]
    shape = _np.broadcast_shapes(*(p[0].shape for p in parts))
    columns = [_np.ascontiguousarray(_np.broadcast_to(p[0], shape)).ravel() for p in parts]
    missing = _np.zeros(shape, dtype=bool)
    not_integer = _np.zeros(shape, dtype=bool)
    for _, m, f in parts:
        if m is not None:
            missing |= m
        if f is not None:
            not_integer |= f
    missing = missing.ravel()
    not_integer = not_integer.ravel() & ~missing
    if not_integer.any():
        if not coerce:
            position = int(_np.flatnonzero(not_integer)[0])
            raise ValueError(f"the date at position {position} has a part that is not an integer")
        missing = missing | not_integer
    out, bad = _core._from_persian(*columns, missing, rule, coerce)
    if bad != _core.NO_BAD_VALUE:
        y, m, d = (int(c[bad]) for c in columns)
        raise ValueError(
            f"the date at position {bad}, {y}/{m}/{d}, is not a date of the {rule} Persian calendar"
            f"{_YEARS if rule == 'observed' else ''}; errors='coerce' makes it NaT"
        )
    return out.view("datetime64[D]").reshape(shape)


def format(
    values,
    pattern: str,
    rule: str = "observed",
    digits: str = "ascii",
    names: str = "persian",
    letters: str = "persian",
    errors: str = "raise",
) -> _np.ndarray:
    """Each value's Persian date written by a pattern, as a numpy array of str (dtype object).

    values as for to_persian; pattern and options as for Date.format (%Y %y %m %d %-m %-d %e %B
    %A %u %U %j %-j %%; names "persian", "dari", "pashto", "kurdish" or "latin"). A missing
    value gives None. A day outside the rule's years raises ValueError naming its
    position; with errors="coerce" it gives None.
    """
    coerce = _check_errors(errors)
    days = _Days(values)
    texts, bad = _core._format(days.counts, days.units_per_day, pattern, rule, digits, names, letters, coerce)
    if bad != _core.NO_BAD_VALUE:
        days.fail(bad, rule)
    return texts.reshape(days.shape)


def parse(
    texts,
    rule: str = "observed",
    reference_year: int | None = None,
    errors: str = "raise",
    pattern: str | None = None,
) -> _np.ndarray:
    """The days of Persian date texts as people type them, as a numpy datetime64[D] array.

    Each text is read as Date.parse reads it (year/month/day or day/month/year; ASCII, Persian
    or Arabic-Indic digits; or, with a pattern, text written by it, such as "%-d %B %Y"), a
    two-digit year completed against reference_year (by default today's Persian year, read once
    for the whole column). None, NaN and pandas' NA give NaT.
    Text that is not a date under the rule raises ValueError quoting it and naming its position;
    with errors="coerce" it gives NaT. An item that is neither text nor missing is a TypeError.
    """
    coerce = _check_errors(errors)
    if isinstance(texts, str):
        raise TypeError("texts is one str; Date.parse reads one date, parse a sequence of them")
    shape = None
    if _pd is not None and isinstance(texts, (_pd.Series, _pd.Index)):
        items = texts.to_numpy(dtype=object)
    elif isinstance(texts, _np.ndarray):
        shape = texts.shape
        items = texts.astype(object).ravel() if texts.dtype != object else texts.ravel()
    else:
        items = texts
    out, bad = _core._parse(items, rule, reference_year, pattern, (None,) + _missing_objects(), coerce)
    if bad != _core.NO_BAD_VALUE:
        raise ValueError(
            f"texts[{bad}] is {items[bad]!r}, not a date of the {rule} Persian calendar; "
            "errors='coerce' makes it NaT"
        )
    days = out.view("datetime64[D]")
    return days.reshape(shape) if shape is not None else days


if _pd is not None:
    from . import _accessor  # noqa: F401  registers .persian on Series and Index

# Dask's and Polars' namespaces, when the program has imported those already; import
# persiandate.dask or persiandate.polars registers them at any time.
import sys as _sys

if _pd is not None and "dask.dataframe" in _sys.modules:
    from . import dask  # noqa: F401
if "polars" in _sys.modules:
    from . import polars  # noqa: F401
