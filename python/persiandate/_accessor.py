# SPDX-License-Identifier: MIT
"""The pandas accessor ``.persian`` on Series and Index of dates, registered on import.

    >>> df.groupby(df.paid.persian.trunc("month")).amount.sum()   # totals by Persian month
    >>> df.paid.persian.strftime("%Y/%m/%d")

``s.persian`` works in the observed calendar; ``s.persian("arithmetic")`` in the arithmetic one.
"""

from __future__ import annotations

import numpy as np
import pandas as pd

from . import _NAT, _Days, _check_errors, _core, _nullable
from . import format as _format


_FIRST_NS_DAY = -106751  # 1677-09-22, the first whole day of datetime64[ns]
_LAST_NS_DAY = 106750  # 2262-04-10


class PersianAccessor:
    """Persian dates of a Series or Index of datetime64 values (or of datetime.date objects)."""

    def __init__(self, values, rule: str = "observed") -> None:
        """The accessor of a Series or Index; AttributeError for values that are not dates."""
        dtype = values.dtype
        if not (pd.api.types.is_datetime64_any_dtype(dtype) or dtype == object):
            # AttributeError, as pandas' .dt raises, so that hasattr() says no.
            raise AttributeError("the .persian accessor needs datetime64 values or datetime.date objects")
        self._values = values
        self._rule = rule

    def __call__(self, rule: str = "observed") -> "PersianAccessor":
        """The same accessor under another rule: s.persian("arithmetic").year."""
        return PersianAccessor(self._values, rule)

    def _wrap(self, column):
        """A result column as a Series with the values' index and name, or as an Index."""
        if isinstance(self._values, pd.Series):
            return pd.Series(column, index=self._values.index, name=self._values.name, copy=False)
        return pd.Index(column, name=self._values.name)

    def _field(self, position: int):
        """Column 0 (year), 1 (month) or 2 (day) of the values' Persian dates."""
        days = _Days(self._values)
        result = _core._to_persian(days.counts, days.units_per_day, self._rule, False)
        if result[3] != _core.NO_BAD_VALUE:
            days.fail(result[3], self._rule)
        months = result[1]
        return self._wrap(_nullable(result[position], months == 0))

    @property
    def year(self):
        """The Persian year of each value (int32; nullable Int32 with <NA> where missing)."""
        return self._field(0)

    @property
    def month(self):
        """The Persian month, 1 to 12, of each value (int32; Int32 with <NA> where missing)."""
        return self._field(1)

    @property
    def day(self):
        """The day of the Persian month of each value (int32; Int32 with <NA> where missing)."""
        return self._field(2)

    @property
    def weekday(self):
        """The day of the Persian week: Saturday 0 ... Friday 6 (Int32 with <NA> where missing)."""
        days = _Days(self._values)
        counts = days.counts if days.units_per_day == 1 else np.floor_divide(days.counts, days.units_per_day)
        missing = days.counts == _NAT
        weekday = ((counts + 5) % 7).astype(np.int32)
        return self._wrap(_nullable(weekday, missing))

    def strftime(self, pattern: str, digits: str = "ascii", names: str = "persian",
                 letters: str = "persian", errors: str = "raise"):
        """Each value's Persian date written by a pattern (see persiandate.format); None where missing."""
        return self._wrap(_format(self._values, pattern, self._rule, digits, names, letters, errors))

    def trunc(self, unit: str = "month", errors: str = "raise"):
        """The Gregorian day (datetime64, at midnight) that begins each value's Persian month.

        unit: "month", "year" (1 Farvardin) or "week" (the Saturday that begins the week). NaT
        stays NaT. Grouping by it reports by Persian month:
        df.groupby(df.paid.persian.trunc("month")).amount.sum().
        """
        coerce = _check_errors(errors)
        days = _Days(self._values)
        out, bad = _core._trunc(days.counts, days.units_per_day, unit, self._rule, coerce)
        if bad != _core.NO_BAD_VALUE:
            days.fail(bad, self._rule)
        # pandas holds nanoseconds, 1677-09-22 to 2262-04-10: a first day beyond is refused.
        beyond = (out != _NAT) & ((out < _FIRST_NS_DAY) | (out > _LAST_NS_DAY))
        if beyond.any():
            if not coerce:
                position = int(np.flatnonzero(beyond)[0])
                raise ValueError(f"{days.where(position)}: the first day of its {unit} lies beyond "
                                 "the days pandas holds (1677-09-22 to 2262-04-10)")
            out = np.where(beyond, _NAT, out)
        return self._wrap(out.view("datetime64[D]").astype("datetime64[ns]"))


pd.api.extensions.register_series_accessor("persian")(PersianAccessor)
pd.api.extensions.register_index_accessor("persian")(PersianAccessor)
