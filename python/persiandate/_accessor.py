# SPDX-License-Identifier: MIT
"""The pandas accessors ``.persian`` and ``.hijri`` on Series and Index of dates, registered on import.

    >>> df.groupby(df.paid.persian.trunc("month")).amount.sum()   # totals by Persian month
    >>> df.paid.persian.strftime("%Y/%m/%d %H:%M")
    >>> df.groupby([df.paid.persian.year, df.paid.persian.month]).amount.sum()

``s.persian`` works in the observed calendar; ``s.persian("arithmetic")`` in the arithmetic one.
Every field comes out named (``persian_year``, ``persian_month``, ``hijri_month`` ...), so that
grouping by two of them gives two names.
"""

from __future__ import annotations

import pandas as pd

from . import _Column, _check_errors, _core, _flags, _nullable, _pandas_days, _SOURCES
from . import format as _format


def _dates_dtype(dtype) -> bool:
    """Whether a column of this dtype holds datetimes or dates (numpy, zone-aware, Arrow) or objects."""
    return pd.api.types.is_datetime64_any_dtype(dtype) or dtype == object or (
        isinstance(dtype, getattr(pd, "ArrowDtype", ())) and dtype.kind == "M"
    )


class _Accessor:
    """What both accessors share: the values, the wrapping of results, and strftime."""

    _calendar = "persian"
    _prefix = "persian_"

    def __init__(self, values, rule: str = "observed") -> None:
        """The accessor of a Series or Index; AttributeError for values that are not dates."""
        if not _dates_dtype(values.dtype):
            # AttributeError, as pandas' .dt raises, so that hasattr() says no.
            raise AttributeError(f"the .{self._calendar} accessor needs datetime values or datetime.date objects")
        self._values = values
        self._rule = rule

    def _wrap(self, column, name: str):
        """A result column as a Series with the values' index, or as an Index, named."""
        if isinstance(self._values, pd.Series):
            return pd.Series(column, index=self._values.index, name=name, copy=False)
        return pd.Index(column, name=name)

    def strftime(self, pattern: str, digits: str = "ascii", names: str = "persian",
                 letters: str = "persian", errors: str = "raise"):
        """Each value's date written by a pattern (see persiandate.format; the time conversions
        %H %M %S %I %p write its time of day); missing where the value is."""
        texts = _format(_values_of(self._values), pattern, self._rule, digits, names, letters, errors,
                        self._calendar)
        return self._wrap(texts.array if isinstance(texts, pd.Series) else texts, self._values.name)


def _values_of(values):
    """A Series as it is; an Index as a Series, so that format keeps its length and order."""
    return values if isinstance(values, pd.Series) else pd.Series(values)


class PersianAccessor(_Accessor):
    """Persian dates of a Series or Index of datetimes (or of datetime.date objects)."""

    def __call__(self, rule: str = "observed") -> "PersianAccessor":
        """The same accessor under another rule: s.persian("arithmetic").year."""
        return PersianAccessor(self._values, rule)

    def _columns(self, names: list[str]) -> list:
        """Some of the engine's fields of each value from one pass over the values, each named
        and nullable where the value is missing."""
        column = _Column(self._values)
        wanted = names if "month" in names else [*names, "month"]  # month 0: no date
        columns, bad = _core._fields(*column.time, self._rule, False, wanted)
        column.check(bad, self._rule)
        missing = columns[wanted.index("month")] == 0
        return [self._wrap(_nullable(values, missing), self._prefix + name) for values, name in zip(columns, names)]

    def _field(self, name: str):
        """One of the engine's fields of each value, nullable where the value is missing."""
        return self._columns([name])[0]

    year = property(lambda self: self._field("year"),
                    doc="The Persian year of each value (int32; nullable Int32 with <NA> where missing).")
    month = property(lambda self: self._field("month"),
                     doc="The Persian month, 1 to 12, of each value (int32; Int32 with <NA> where missing).")
    day = property(lambda self: self._field("day"),
                   doc="The day of the Persian month of each value (int32; Int32 with <NA> where missing).")
    day_of_year = property(lambda self: self._field("day_of_year"), doc="The day of the Persian year, 1 to 366.")
    week = property(lambda self: self._field("week"),
                    doc="The week of the Persian year, 1 to 54: weeks begin on Saturday, week 1 holds 1 Farvardin.")

    @property
    def weekday(self):
        """The day of the Persian week: Saturday 0 ... Friday 6 (Int32 with <NA> where missing)."""
        return self._field("weekday") - 1  # the engine counts from Saturday 1

    @property
    def is_holiday(self):
        """Whether each day is an official holiday: nullable boolean, <NA> where not known."""
        return self._wrap(_flags(_values_of(self._values), "holiday").array, "is_holiday")

    @property
    def is_day_off(self):
        """Whether each day is a Friday or an official holiday: nullable boolean, <NA> where not known."""
        return self._wrap(_flags(_values_of(self._values), "day_off").array, "is_day_off")

    def trunc(self, unit: str = "month", errors: str = "raise"):
        """The Gregorian day (a datetime at midnight, of the values' resolution where pandas holds
        it) that begins each value's Persian period.

        unit: "day", "week" (the Saturday that begins the week), "month", "quarter" (three
        Persian months: 1 Farvardin, 1 Tir, 1 Mehr, 1 Dey) or "year" (1 Farvardin). NaT stays NaT.
        Grouping by it reports by Persian month: df.groupby(df.paid.persian.trunc("month")).amount.sum().
        """
        coerce = _check_errors(errors)
        column = _Column(self._values)
        out, bad = _core._trunc(*column.time, unit, self._rule, coerce)
        if bad != _core.NO_BAD_VALUE:
            (inside,), _ = _core._fields(column.counts[bad:bad + 1], column.unit_name, column.multiplier,
                                         self._rule, True, ["month"])
            if inside[0] == 0:
                column.check(bad, self._rule)
            raise ValueError(f"{column.where(bad)}: the first day of its {unit} lies outside the "
                             f"{self._rule} calendar's years; errors='coerce' makes it NaT")
        days = _pandas_days(out, coerce, f"the first day of its {unit}", column.where, column.unit)
        return self._wrap(days, self._values.name)


class HijriAccessor(_Accessor):
    """Lunar Hijri dates (Iran's calendar) of a Series or Index of datetimes or dates."""

    _calendar = "hijri"
    _prefix = "hijri_"

    def _fields(self):
        column = _Column(self._values)
        return _core._hijri(*column.time, False), column

    def _columns(self, names: list[str]) -> list:
        """Some of "year", "month" and "day" of each value, from one pass, named and nullable."""
        (years, months, days, sources, bad), column = self._fields()
        if bad != _core.NO_BAD_VALUE:
            column.fail(bad, "the lunar Hijri calendar")
        fields, missing = {"year": years, "month": months, "day": days}, sources == 0
        return [self._wrap(_nullable(fields[name], missing), self._prefix + name) for name in names]

    year = property(lambda self: self._columns(["year"])[0], doc="The lunar Hijri year of each value (Int32, <NA> where missing).")
    month = property(lambda self: self._columns(["month"])[0], doc="The lunar Hijri month, 1 (Muharram) to 12, of each value.")
    day = property(lambda self: self._columns(["day"])[0], doc="The day of the lunar Hijri month of each value.")

    @property
    def source(self):
        """Where each value's lunar month begins from: "observed", "published" or "predicted"."""
        (_, _, _, sources, bad), column = self._fields()
        if bad != _core.NO_BAD_VALUE:
            column.fail(bad, "the lunar Hijri calendar")
        return self._wrap(_SOURCES[sources], self._prefix + "source")


pd.api.extensions.register_series_accessor("persian")(PersianAccessor)
pd.api.extensions.register_index_accessor("persian")(PersianAccessor)
pd.api.extensions.register_series_accessor("hijri")(HijriAccessor)
pd.api.extensions.register_index_accessor("hijri")(HijriAccessor)
