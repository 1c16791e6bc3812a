# SPDX-License-Identifier: MIT
"""Persian (Solar Hijri) dates over the PersianDate C++ library, one at a time or whole columns.

Two calendars: ``Date`` and the default ``rule="observed"`` follow Iran's official calendar, whose
year begins on the day of the March equinox in Iran Standard Time when it falls before noon (the
years 1 to 3177); ``ArithmeticDate`` and ``rule="arithmetic"`` the 2820-year arithmetic cycle.
``HijriDate`` is a day of Iran's lunar Hijri calendar, and ``holidays``, ``is_holiday``,
``is_day_off``, ``working_days`` and ``add_working_days`` tell Iran's official days off.

Scalars::

    >>> import datetime, persiandate
    >>> persiandate.Date.from_date(datetime.date(2025, 3, 20))
    persiandate.Date(1403, 12, 30)
    >>> str(persiandate.ArithmeticDate.from_date(datetime.date(2025, 3, 20)))
    '1404/1/1'

Columns (numpy ``datetime64`` arrays of any unit and multiplier, pandas Series and Index of any
resolution, time zone or Arrow type, pyarrow arrays of timestamps and dates, lists of
``datetime.date``): ``to_persian``, ``from_persian``, ``format``, ``parse``, ``to_hijri`` and
``from_hijri`` loop in C++ without the GIL, and leave their input as it was. Missing values (NaT,
None, NaN, pandas.NA) give missing values: NaT in datetime64 results, None in text (pandas 3's
missing text in a Series), 0 in the plain int32 arrays of ``to_persian`` (the library's "no date":
no month is 0) and pandas' <NA> in its nullable columns. A value that is no date under the rule
(a day outside the observed years, text that is no date) raises ``ValueError`` naming its
position, or, with ``errors="coerce"``, gives a missing value as pandas does.

Importing the package registers the pandas accessors ``.persian`` and ``.hijri`` on Series and
Index when pandas is installed: ``s.persian.year``, ``.month``, ``.day``, ``.weekday``,
``.strftime(pattern)``, ``.trunc("month")``, ``.is_day_off``, ``s.persian("arithmetic")`` for
the arithmetic calendar, and ``s.hijri.year``, ``.month``, ``.day``, ``.source``.
"""

from __future__ import annotations

import datetime as _datetime

import numpy as _np

from ._persiandate import (
    HIJRI_FIRST_YEAR,
    HIJRI_LAST_YEAR,
    HOLIDAYS_FIRST_YEAR,
    HOLIDAYS_LAST_YEAR,
    OBSERVED_FIRST_YEAR,
    OBSERVED_LAST_YEAR,
    ArithmeticDate,
    Date,
    HijriDate,
    __version__,
)
from . import _persiandate as _core

__all__ = [
    "Date",
    "ArithmeticDate",
    "HijriDate",
    "OBSERVED_FIRST_YEAR",
    "OBSERVED_LAST_YEAR",
    "HOLIDAYS_FIRST_YEAR",
    "HOLIDAYS_LAST_YEAR",
    "HIJRI_FIRST_YEAR",
    "HIJRI_LAST_YEAR",
    "to_persian",
    "from_persian",
    "format",
    "parse",
    "to_hijri",
    "from_hijri",
    "holidays",
    "is_holiday",
    "is_day_off",
    "working_days",
    "add_working_days",
]

_NAT = _np.iinfo(_np.int64).min

try:  # pandas is optional: without it the accessors are not there and Series are not taken
    import pandas as _pd
except ImportError:  # pragma: no cover - Debian's python3-pandas is installed for the tests
    _pd = None

# pandas 2 and later hold datetimes of seconds to nanoseconds; pandas 1 nanoseconds only.
_PANDAS_UNITS = ("s", "ms", "us", "ns") if _pd is not None and int(_pd.__version__.split(".")[0]) >= 2 else ("ns",)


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


def _is_arrow(values) -> bool:
    """Whether values is a pyarrow Array or ChunkedArray (pyarrow being imported already)."""
    module = type(values).__module__
    return module.startswith("pyarrow") and hasattr(values, "type")


def _arrow_counts(values) -> tuple[_np.ndarray, str, int]:
    """Counts, unit and multiplier of a pyarrow array of timestamps (the wall time in their zone)
    or dates, nulls as NaT."""
    import pyarrow as pa
    import pyarrow.compute as pc

    kind = values.type
    if pa.types.is_timestamp(kind):
        if kind.tz is not None:
            values = pc.local_timestamp(values)
        unit = kind.unit
    elif pa.types.is_date32(kind):
        values, unit = values.cast(pa.int32()), "D"
    elif pa.types.is_date64(kind):
        unit = "ms"
    else:
        raise TypeError(f"values holds Arrow {kind}; it takes timestamps or dates")
    counts = values.cast(pa.int64()).fill_null(_NAT)
    return _np.ascontiguousarray(counts.to_numpy(zero_copy_only=False), dtype=_np.int64), unit, 1


class _Column:
    """The values of a column as int64 counts of a unit, with what is needed to give results back."""

    def __init__(self, values) -> None:
        """Takes what to_persian takes; TypeError for anything else."""
        self.values = values
        self.index = None  # the Series' index, for results that keep it
        self.name = None
        self.shape = None  # the shape of an ndarray's results
        self.unit = None  # the datetime64 unit of a pandas column, for results of the same unit
        if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
            if isinstance(values, _pd.Series):
                self.index = values.index
                self.name = values.name
            self.shape = (len(values),)
            dtype = values.dtype
            if isinstance(dtype, getattr(_pd, "ArrowDtype", ())) and dtype.kind == "M":
                import pyarrow as pa

                self.counts, self.unit_name, self.multiplier = _arrow_counts(pa.array(values.array))
                return
            if _pd.api.types.is_datetime64_any_dtype(dtype):
                if getattr(dtype, "tz", None) is not None:
                    # The date as written in the Series' zone (a new column: values stay as they are).
                    values = (values.dt if isinstance(values, _pd.Series) else values).tz_localize(None)
                array = _np.asarray(values.to_numpy())
                self.unit = _np.datetime_data(array.dtype)[0]
                self._datetime64(array)
                return
            objects = values.to_numpy(dtype=object)
        elif isinstance(values, _np.ndarray) and values.dtype.kind == "M":
            self.shape = values.shape
            self._datetime64(values.ravel())
            return
        elif _is_arrow(values):
            self.shape = (len(values),)
            self.counts, self.unit_name, self.multiplier = _arrow_counts(values)
            return
        elif isinstance(values, (_datetime.date, str, bytes, Date, ArithmeticDate, HijriDate)) or not hasattr(
            values, "__len__"
        ):
            raise TypeError(
                "values is a "
                f"{type(values).__name__}; it takes a numpy datetime64 array, a pandas Series or "
                "DatetimeIndex, a pyarrow array of timestamps or dates, or a sequence of "
                "datetime.date (Date.from_date converts one date)"
            )
        else:
            objects = values.ravel() if isinstance(values, _np.ndarray) else values
            self.shape = _np.shape(values) if isinstance(values, _np.ndarray) else None
        self.counts = _core._seconds_of_objects(objects, _missing_objects())
        if self.shape is None:
            self.shape = self.counts.shape
        self.unit_name, self.multiplier = "s", 1

    def _datetime64(self, array: _np.ndarray) -> None:
        if not array.dtype.isnative:  # a big-endian array read on this machine: its values, swapped
            array = array.astype(array.dtype.newbyteorder("="))
        self.unit_name, self.multiplier = _np.datetime_data(array.dtype)
        if self.unit_name == "generic":
            if not _np.isnat(array).all():
                raise TypeError("values is a datetime64 array without a unit")
            self.unit_name = "D"
        self.counts = _np.ascontiguousarray(array).view(_np.int64)

    @property
    def time(self) -> tuple:
        """The arguments that the loops take for the values: counts, unit, multiplier."""
        return self.counts, self.unit_name, self.multiplier

    def item(self, position: int):
        """The value at a position, for messages."""
        if self.index is not None:
            return self.values.iloc[position]
        if isinstance(self.values, _np.ndarray):
            return self.values.ravel()[position]
        if _is_arrow(self.values):
            return self.values[position]
        if _pd is not None and isinstance(self.values, _pd.Index):
            return self.values[position]
        return list(self.values)[position]

    def where(self, position: int) -> str:
        """values[position], with the Series' label where there is one."""
        if self.index is not None:
            return f"values[{position}] (label {self.index[position]!r})"
        return f"values[{position}]"

    def fail(self, position: int, what: str) -> None:
        """Raises the ValueError for a value that is no date of what (a calendar)."""
        try:
            shown = repr(self.item(position))
        except Exception:  # noqa: BLE001  a day beyond Python's dates may have no repr (Arrow, pandas)
            shown = f"{self.counts[position]} (in {self.unit_name} from 1970)"
        raise ValueError(f"{self.where(position)} is {shown}, not a day of {what}; "
                         "errors='coerce' makes it missing")

    def check(self, bad: int, rule: str) -> None:
        """Raises for the first value that is no date under the rule, when there is one."""
        if bad != _core.NO_BAD_VALUE:
            self.fail(bad, _calendar(rule))

    def series(self, column, name=None):
        """A result column as a Series with the values' index, or as it is."""
        if self.index is None:
            return column
        return _pd.Series(column, index=self.index, name=name if name is not None else self.name, copy=False)

    def days(self, days: _np.ndarray, coerce: bool, what: str):
        """Day counts as datetime64: in a Series of the values' unit (pandas' datetimes), else
        datetime64[D] of the values' shape."""
        if self.index is None:
            return days.view("datetime64[D]").reshape(self.shape)
        return self.series(_pandas_days(days, coerce, what, self.where, self.unit))


def _calendar(rule: str) -> str:
    if rule == "observed":
        return f"the observed Persian calendar (which holds the years {OBSERVED_FIRST_YEAR} to {OBSERVED_LAST_YEAR})"
    return f"the {rule} Persian calendar"


def _pandas_days(days: _np.ndarray, coerce: bool, what: str, where=lambda i: f"values[{i}]", unit=None):
    """Day counts as datetime64 of a unit pandas holds (the given one where it can): beyond its
    days a value raises ValueError, or, coerced, is NaT."""
    if unit not in _PANDAS_UNITS:
        unit = _PANDAS_UNITS[0]
    per_day = {"s": 86400, "ms": 86400 * 10**3, "us": 86400 * 10**6, "ns": 86400 * 10**9}[unit]
    # The days whose count of the unit fits in int64 (its smallest value being NaT).
    first, last = -((2**63 - 1) // per_day), (2**63 - 1) // per_day
    beyond = (days != _NAT) & ((days < first) | (days > last))
    if beyond.any():
        if not coerce:
            position = int(_np.flatnonzero(beyond)[0])
            raise ValueError(f"{where(position)}: {what} lies beyond the days pandas holds at {unit} resolution")
        days = _np.where(beyond, _NAT, days)
    converted = days.view("datetime64[D]").astype(f"datetime64[{unit}]")
    return converted


def _nullable(column: _np.ndarray, missing: _np.ndarray | None):
    """An int32 column for pandas: plain without missing values, else nullable with <NA>."""
    if missing is None or not missing.any():
        return column
    return _pd.arrays.IntegerArray(column, missing)


def _fields(values, rule: str, errors: str, names: list[str]):
    """The engine's fields of each value (see _core._fields) and the column they came from."""
    coerce = _check_errors(errors)
    column = _Column(values)
    columns, bad = _core._fields(*column.time, rule, coerce, names)
    column.check(bad, rule)
    return column, columns


def to_persian(values, rule: str = "observed", errors: str = "raise"):
    """The Persian year, month and day of each value.

    values: a numpy datetime64 array of any unit and multiplier (the day of each value is taken:
    the floor, so that 1969-12-31T23:00 is 1969-12-31), a pandas Series or Index of datetimes (of
    any resolution; of a zone-aware one, the date as written in its zone; Arrow-backed
    timestamps and dates too), a pyarrow array of timestamps or dates, or a sequence of
    datetime.date (None, NaN and NaT being missing). rule: "observed" (Iran's official calendar)
    or "arithmetic".

    Returns a tuple of three int32 arrays (year, month, day) shaped like values, 0 in all three
    where a value is missing; for a Series, a DataFrame with the columns year, month and day and
    the Series' index, whose columns are int32, or nullable Int32 with <NA> where values are
    missing. A day outside the rule's years raises ValueError naming its position; with
    errors="coerce" it is missing instead.
    """
    column, (years, months, days_of_month) = _fields(values, rule, errors, ["year", "month", "day"])
    if column.index is not None:
        missing = months == 0
        return _pd.DataFrame(
            {
                "year": _nullable(years, missing),
                "month": _nullable(months, missing),
                "day": _nullable(days_of_month, missing),
            },
            index=column.index,
            copy=False,
        )
    return tuple(c.reshape(column.shape) for c in (years, months, days_of_month))


def _integers(values, what: str) -> tuple[_np.ndarray, _np.ndarray | None, _np.ndarray | None]:
    """A column of integers as int64, its missing values (NaN, <NA>, None) and its non-integers."""
    missing = None
    if _pd is not None and isinstance(values, (_pd.Series, _pd.Index, _pd.api.extensions.ExtensionArray)):
        dtype = values.dtype
        if _pd.api.types.is_extension_array_dtype(dtype):
            missing = _np.asarray(values.isna(), dtype=bool)
            if dtype.kind in "iub":
                values = values.to_numpy(dtype=dtype.numpy_dtype if dtype.kind != "b" else _np.int64, na_value=0)
            elif dtype.kind == "f":
                values = values.to_numpy(dtype=_np.float64, na_value=_np.nan)
            else:
                raise TypeError(f"{what} has dtype {dtype}; it takes integers")
        else:
            values = values.to_numpy()
    array = _np.asarray(values)
    if array.dtype == object:
        flat = array.ravel()
        missing_objects = _missing_objects()
        gone = _np.array([v is None or (isinstance(v, float) and v != v) or any(v is m for m in missing_objects)
                          for v in flat], dtype=bool)
        try:
            numbers = _np.array([0 if m else v for v, m in zip(flat, gone)])
        except (TypeError, ValueError):
            raise TypeError(f"{what} holds objects that are no numbers; it takes integers") from None
        array, gone = numbers.reshape(array.shape), gone.reshape(array.shape)
        missing = gone if missing is None else missing | gone
    if array.dtype.kind == "u" and array.dtype.itemsize == 8:
        # Beyond int64 the cast would wrap (2**64 - 1403 to -1403): held at 2**31, no valid part.
        array = _np.minimum(array, _np.uint64(2**31))
    if array.dtype.kind in "iub":
        return array.astype(_np.int64), missing, None
    if array.dtype.kind == "f":
        nan = _np.isnan(array)
        missing = nan if missing is None else missing | nan
        filled = _np.where(nan, 0.0, array)
        fraction = filled != _np.floor(filled)
        # Beyond 32 bits no part is valid: held there, the cast is exact and defined.
        held = _np.clip(filled, -(2.0**31) - 1, 2.0**31)
        return held.astype(_np.int64), missing, fraction
    raise TypeError(f"{what} has dtype {array.dtype}; it takes integers")


def _days_of_parts(years, months, days, errors: str, loop, what):
    """The loop of from_persian and from_hijri over broadcast parts, its errors raised."""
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
    out, bad = loop(*columns, missing, coerce)
    if bad != _core.NO_BAD_VALUE:
        y, m, d = (int(c[bad]) for c in columns)
        raise ValueError(f"the date at position {bad}, {y}/{m}/{d}, is not a date of {what}; "
                         "errors='coerce' makes it NaT")
    result = out.view("datetime64[D]").reshape(shape)
    index = next((v.index for v in (years, months, days) if _pd is not None and isinstance(v, _pd.Series)), None)
    if index is not None and shape == (len(index),):
        return _pd.Series(_pandas_days(out, coerce, "the day"), index=index)
    return result


def from_persian(years, months, days, rule: str = "observed", errors: str = "raise"):
    """The days of Persian dates, as a numpy datetime64[D] array (a Series of datetimes with its
    index when a part is a Series).

    years, months, days: integer arrays (or sequences, Series, scalars; nullable and Arrow-backed
    integers too) that broadcast together; NaN, <NA> and None are missing and give NaT. A part
    that is not a whole number (1403.5, plain or nullable float) is refused. A date that is not
    one under the rule (1403/12/30 arithmetic, a month 13, a year beyond the observed years)
    raises ValueError naming its position; with errors="coerce" it gives NaT.
    """

    def loop(y, m, d, missing, coerce):
        return _core._from_persian(y, m, d, missing, rule, coerce)

    return _days_of_parts(years, months, days, errors, loop, _calendar(rule))


def from_hijri(years, months, days, errors: str = "raise"):
    """The days of lunar Hijri dates (Iran's calendar, the years 1265 to 1500), as from_persian
    gives them."""

    def loop(y, m, d, missing, coerce):
        return _core._from_hijri(y, m, d, missing, coerce)

    return _days_of_parts(years, months, days, errors, loop, "the lunar Hijri calendar")


def _texts(column: _Column, texts: _np.ndarray, name=None):
    """Texts as an ndarray of str shaped like the values, or a Series with their index (pandas'
    text dtype: object with None in pandas 1 and 2, str in pandas 3)."""
    if column.index is None:
        return texts.reshape(column.shape)
    return _pd.Series(texts, index=column.index, name=name if name is not None else column.name)


def format(
    values,
    pattern: str,
    rule: str = "observed",
    digits: str = "ascii",
    names: str = "persian",
    letters: str = "persian",
    errors: str = "raise",
    calendar: str = "persian",
):
    """Each value's Persian date written by a pattern, as a numpy array of str (dtype object), or
    a Series with the values' index for a Series.

    values as for to_persian; pattern and options as for Date.format (the conversions are listed
    in CONVERSIONS); the time conversions (%H %M %S %I %p) write each value's time of day.
    calendar="hijri" writes the lunar Hijri date instead (%B its month's name). A missing value
    gives None. A day outside the rule's years raises ValueError naming its position; with
    errors="coerce" it gives None.
    """
    coerce = _check_errors(errors)
    if calendar not in ("persian", "hijri"):
        raise ValueError(f"calendar is {calendar!r}; it takes 'persian' or 'hijri'")
    column = _Column(values)
    texts, bad = _core._format(*column.time, pattern, rule, digits, names, letters, coerce, calendar)
    if bad != _core.NO_BAD_VALUE:
        column.fail(bad, _calendar(rule) if calendar == "persian" else "the lunar Hijri calendar")
    return _texts(column, texts)


def parse(
    texts,
    rule: str = "observed",
    reference_year: int | None = None,
    errors: str = "raise",
    pattern: str | None = None,
):
    """The days of Persian date texts as people type them, as a numpy datetime64[D] array (a
    Series of datetimes with its index for a Series).

    Each text is read as Date.parse reads it (year/month/day or day/month/year; ASCII, Persian
    or Arabic-Indic digits; or, with a pattern, text written by it, such as "%-d %B %Y"), a
    two-digit year completed against reference_year (by default today's Persian year, read once
    for the whole column). None, NaN and pandas' NA give NaT; Arrow-backed and pandas 3's text
    columns are read alike. Text that is not a date under the rule raises ValueError quoting it
    and naming its position; with errors="coerce" it gives NaT. An item that is neither text nor
    missing is a TypeError.
    """
    coerce = _check_errors(errors)
    if isinstance(texts, str):
        raise TypeError("texts is one str; Date.parse reads one date, parse a sequence of them")
    shape, index = None, None
    if _pd is not None and isinstance(texts, (_pd.Series, _pd.Index)):
        index = texts.index if isinstance(texts, _pd.Series) else None
        items = texts.to_numpy(dtype=object)
    elif isinstance(texts, _np.ndarray):
        shape = texts.shape
        if texts.dtype.kind in "mM" and not _np.isnat(texts).all():
            # No text in it; refused before numpy converts values it may not hold as objects.
            raise TypeError(f"texts is a numpy array of {texts.dtype}, not of text")
        items = texts.astype(object).ravel() if texts.dtype != object else texts.ravel()
    elif _is_arrow(texts):
        items = texts.to_pylist()
    else:
        items = texts
    out, bad = _core._parse(items, rule, reference_year, pattern, _missing_objects(), coerce)
    if bad != _core.NO_BAD_VALUE:
        raise ValueError(
            f"texts[{bad}] is {list(items)[bad]!r}, not a date of {_calendar(rule)}; "
            "errors='coerce' makes it NaT"
        )
    if index is not None:
        return _pd.Series(_pandas_days(out, coerce, "the date"), index=index, name=texts.name)
    days = out.view("datetime64[D]")
    return days.reshape(shape) if shape is not None else days


_SOURCES = _np.array([None, "observed", "published", "predicted"], dtype=object)


def to_hijri(values, errors: str = "raise"):
    """The lunar Hijri date of each value (Iran's calendar, 1848-11-28 to 2077): a DataFrame with
    the columns year, month, day (Int32, <NA> where missing) and source (a categorical of
    "observed", "published" and "predicted": where the month's first day comes from), the Series' index for
    a Series. values as for to_persian; a day outside the table raises ValueError naming its
    position, or, with errors="coerce", is missing.
    """
    if _pd is None:  # pragma: no cover
        raise ImportError("to_hijri gives a pandas DataFrame: install pandas")
    coerce = _check_errors(errors)
    column = _Column(values)
    years, months, days, sources, bad = _core._hijri(*column.time, coerce)
    if bad != _core.NO_BAD_VALUE:
        column.fail(bad, "the lunar Hijri calendar")
    missing = sources == 0
    frame = {
        "year": _nullable(years, missing),
        "month": _nullable(months, missing),
        "day": _nullable(days, missing),
        "source": _pd.Categorical.from_codes(sources.astype(_np.int8) - 1, categories=_SOURCES[1:].tolist()),
    }
    return _pd.DataFrame(frame, index=column.index, copy=False)


def holidays(year: int):
    """Iran's official holidays of a Persian year (1395 to HOLIDAYS_LAST_YEAR), one row each, by
    day: a DataFrame with the columns day (the Gregorian day), persian_date (a Date), name
    (English), name_fa (Persian), kind ("solar": a Persian date; "lunar": a lunar Hijri date)
    and source (of a lunar one: "observed", "published" or "predicted"; None for a solar one).
    ValueError for a year whose holidays are not known.
    """
    if _pd is None:  # pragma: no cover
        raise ImportError("holidays gives a pandas DataFrame: install pandas")
    rows = _core._holidays(int(year))
    if rows is None:
        raise ValueError(f"the holidays of the Persian year {year} are not known "
                         f"(they are for {HOLIDAYS_FIRST_YEAR} to {HOLIDAYS_LAST_YEAR})")
    days = _np.array([r[0] for r in rows], dtype=_np.int64)
    return _pd.DataFrame(
        {
            "day": _pandas_days(days, False, "the day"),
            "persian_date": _np.array([Date(int(year), r[1], r[2]) for r in rows], dtype=object),
            "name": _np.array([r[3] for r in rows], dtype=object),
            "name_fa": _np.array([r[4] for r in rows], dtype=object),
            "kind": _np.array([r[5] for r in rows], dtype=object),
            "source": _np.array([r[6] for r in rows], dtype=object),
        }
    )


def _is_scalar_day(value) -> bool:
    return isinstance(value, (_datetime.date, Date, ArithmeticDate, HijriDate))


def _flags(values, kind: str):
    """is_holiday and is_day_off: a bool or None for one day, a nullable boolean column else."""
    if _is_scalar_day(values):
        (flag,), (unknown,) = _core._holiday_flags(_np.array([_core._day_of(values)], dtype=_np.int64), "D", 1, kind)
        return None if unknown else bool(flag)
    column = _Column(values)
    flags, unknown = _core._holiday_flags(*column.time, kind)
    if _pd is None:  # pragma: no cover
        return _np.where(unknown, None, flags.astype(object)).reshape(column.shape)
    result = _pd.arrays.BooleanArray(flags, unknown)
    return column.series(result, name=kind if column.index is not None else None)


def is_holiday(values):
    """Whether each day is one of Iran's official holidays.

    values: one day (a datetime.date, Date or HijriDate), giving True, False, or None when the
    holidays of its Persian year are not known (before 1395, or beyond HOLIDAYS_LAST_YEAR); or a
    column as to_persian takes, giving a nullable boolean column (a Series with the values' index
    for a Series, a pandas BooleanArray otherwise) with <NA> where the value is missing or its
    holidays are not known.
    """
    return _flags(values, "holiday")


def is_day_off(values):
    """Whether each day is a day off in Iran: a Friday or an official holiday; as is_holiday
    answers (None or <NA> where the holidays are not known, Fridays included)."""
    return _flags(values, "day_off")


def _day_counts(values) -> tuple[_np.ndarray, _Column | None]:
    """Day counts of one day (an array of one, no column) or of a column."""
    if _is_scalar_day(values):
        return _np.array([_core._day_of(values)], dtype=_np.int64), None
    column = _Column(values)
    return _core._days(*column.time), column


def working_days(start, end):
    """The working days (Saturday to Thursday, not a holiday) from start up to end: start counts,
    end does not; negative when end comes before start.

    start, end: days (datetime.date, Date) giving an int, or None when a day of the range lies in
    a year whose holidays are not known; or columns (broadcast with a day) giving a nullable Int64
    column (a Series with the index of a Series given) with <NA> there.
    """
    first, first_column = _day_counts(start)
    second, second_column = _day_counts(end)
    if first_column is None and second_column is None:
        counts = _core._working_days(first, second, "between")
        return None if counts[0] == _NAT else int(counts[0])
    first, second = (_np.ascontiguousarray(c) for c in _np.broadcast_arrays(first, second))
    counts = _core._working_days(first, second, "between")
    column = first_column if first_column is not None else second_column
    if _pd is None:  # pragma: no cover
        return counts
    result = _pd.arrays.IntegerArray(_np.where(counts == _NAT, 0, counts), counts == _NAT)
    return column.series(result, name="working_days" if column.index is not None else None)


def add_working_days(day, n):
    """The n-th working day after a day (n > 0; the day itself not counted), the -n-th before it
    (n < 0), or the day itself (n == 0).

    day: one day (datetime.date, Date) giving the same type back, or None when the answer lies
    where the holidays are not known; or a column (with n an int or a column of ints), giving
    datetime64 days (a Series for a Series) with NaT there.
    """
    counts, column = _day_counts(day)
    steps, missing, fraction = _integers(n, "n")
    if fraction is not None and fraction.any() or missing is not None and missing.any():
        raise ValueError("n takes whole numbers")
    first, second = (_np.ascontiguousarray(c).ravel() for c in _np.broadcast_arrays(counts, steps))
    out = _core._working_days(first, second, "add")
    if column is None and _np.ndim(n) == 0:
        if out[0] == _NAT:
            return None
        if isinstance(day, (Date, ArithmeticDate, HijriDate)):
            return type(day).from_date(_np.datetime64(int(out[0]), "D").item())
        return _np.datetime64(int(out[0]), "D").item()
    if column is None or column.index is None:
        return out.view("datetime64[D]")
    return column.days(out, True, "the working day")


# The engine's table of pattern conversions: (conversion, meaning, reads, time_of_day) each.
CONVERSIONS = [tuple(row) for row in _core._conversions()]


def _conversion_lines(rows) -> str:
    return "".join(f"        {sequence:<5}{meaning}\n" for sequence, meaning, *_ in rows)


format.__doc__ += "\n    The conversions (the time ones only of values with a time of day):\n\n" + _conversion_lines(CONVERSIONS)
parse.__doc__ += "\n    A pattern reads these conversions:\n\n" + _conversion_lines(r for r in CONVERSIONS if r[2])

if _pd is not None:
    from . import _accessor  # noqa: F401  registers .persian and .hijri on Series and Index

# Dask's and Polars' namespaces, when the program has imported those already; import
# persiandate.dask or persiandate.polars registers them at any time.
import sys as _sys

if _pd is not None and "dask.dataframe" in _sys.modules:
    from . import dask  # noqa: F401
if "polars" in _sys.modules:
    try:
        from . import polars  # noqa: F401
    except ImportError:  # the namespace needs pyarrow too (pip install './python[polars]')
        pass
