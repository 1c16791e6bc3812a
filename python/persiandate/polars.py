# SPDX-License-Identifier: MIT
"""The expression namespace ``.persian`` on Polars expressions and Series (extra ``[polars]``).

    >>> import polars as pl, persiandate.polars
    >>> df.with_columns(pl.col("paid").persian.year().alias("year"))
    >>> df.group_by(pl.col("paid").persian.trunc("month")).agg(pl.col("amount").sum())
    >>> pl.col("paid").persian.strftime("%Y/%m/%d"), pl.col("paid").persian.is_day_off()

Every method maps whole columns (Date or Datetime, a zoned Datetime counting as the day written
in its zone) through the module's loops over their Arrow buffers, with no Python loop per value;
a null stays null, and a day outside the calendar's years raises ValueError, or is null with
``errors="coerce"``. The fields are Int32 and the same as the pandas accessor's (``weekday`` is
Saturday 0 ... Friday 6); ``trunc`` gives a Date; ``is_holiday`` and ``is_day_off`` are null
where the holidays of the year are not known. ``rule="arithmetic"`` takes the 2820-year cycle.

Importing ``persiandate`` registers the namespace when Polars is already imported;
``import persiandate.polars`` does at any time.
"""

from __future__ import annotations

import polars as pl
import pyarrow as pa

from . import _arrow


def _series(like: pl.Series, array) -> pl.Series:
    return pl.Series(like.name, array)  # the Arrow array's buffers, not a copy


def _threads() -> int:
    """The threads a long column's loop may take: Polars' own pool's size. The loops of several
    expressions at once share the module's threads, about as many as the pool holds."""
    return pl.thread_pool_size()


class _Persian:
    """The methods, each a function of a Series; the namespaces below apply them."""

    def __init__(self, apply) -> None:
        self._apply = apply  # (function of a Series, its return dtype) -> expression or Series

    def _field(self, name: str, rule: str, errors: str, shift: int = 0):
        def run(s: pl.Series) -> pl.Series:
            (column,) = _arrow.fields(s.to_arrow(), [name], rule, errors, threads=_threads())
            result = _series(s, column)
            return result - shift if shift else result

        return self._apply(run, pl.Int32)

    def year(self, rule: str = "observed", errors: str = "raise"):
        """The Persian year of each day (Int32)."""
        return self._field("year", rule, errors)

    def month(self, rule: str = "observed", errors: str = "raise"):
        """The Persian month, 1 to 12 (Int32)."""
        return self._field("month", rule, errors)

    def day(self, rule: str = "observed", errors: str = "raise"):
        """The day of the Persian month (Int32)."""
        return self._field("day", rule, errors)

    def weekday(self, rule: str = "observed", errors: str = "raise"):
        """The day of the Persian week: Saturday 0 ... Friday 6 (Int32)."""
        return self._field("weekday", rule, errors, shift=1)

    def day_of_year(self, rule: str = "observed", errors: str = "raise"):
        """The day of the Persian year, 1 to 366 (Int32)."""
        return self._field("day_of_year", rule, errors)

    def week(self, rule: str = "observed", errors: str = "raise"):
        """The week of the Persian year, 1 to 54: weeks begin on Saturday, week 1 holds 1 Farvardin."""
        return self._field("week", rule, errors)

    def date(self, rule: str = "observed", errors: str = "raise"):
        """The Persian year, month and day at once, as a struct of three Int32 fields."""

        def run(s: pl.Series) -> pl.Series:
            names = ["year", "month", "day"]
            columns = _arrow.fields(s.to_arrow(), names, rule, errors, threads=_threads())
            return _series(s, pa.StructArray.from_arrays(columns, names))

        return self._apply(run, pl.Struct({"year": pl.Int32, "month": pl.Int32, "day": pl.Int32}))

    def strftime(self, pattern: str, rule: str = "observed", digits: str = "ascii",
                 names: str = "persian", letters: str = "persian", errors: str = "raise"):
        """Each day's Persian date written by a pattern (persiandate.format's conversions)."""

        def run(s: pl.Series) -> pl.Series:
            return _series(s, _arrow.strftime(s.to_arrow(), pattern, rule=rule, digits=digits,
                                              names=names, letters=letters, errors=errors))

        return self._apply(run, pl.String)

    def trunc(self, unit: str = "month", rule: str = "observed", errors: str = "raise"):
        """The first day (a Date) of each day's Persian period: "day", "week" (the Saturday that
        begins it), "month", "quarter" or "year"."""

        def run(s: pl.Series) -> pl.Series:
            return _series(s, _arrow.trunc(s.to_arrow(), unit, rule, errors, threads=_threads()))

        return self._apply(run, pl.Date)

    def is_holiday(self):
        """Whether each day is one of Iran's official holidays; null where not known."""
        return self._apply(lambda s: _series(s, _arrow.flags(s.to_arrow(), "holiday", _threads())), pl.Boolean)

    def is_day_off(self):
        """Whether each day is a Friday or an official holiday; null where not known."""
        return self._apply(lambda s: _series(s, _arrow.flags(s.to_arrow(), "day_off", _threads())), pl.Boolean)


@pl.api.register_expr_namespace("persian")
class PersianExpr(_Persian):
    """pl.col("paid").persian.year() and the other methods of the namespace."""

    def __init__(self, expr: pl.Expr) -> None:
        super().__init__(lambda run, dtype: expr.map_batches(run, return_dtype=dtype,
                                                             is_elementwise=True))


@pl.api.register_series_namespace("persian")
class PersianSeries(_Persian):
    """series.persian.year() and the other methods, on a Series at once."""

    def __init__(self, series: pl.Series) -> None:
        super().__init__(lambda run, dtype: run(series))
