# SPDX-License-Identifier: MIT
"""Arrow arrays in, Arrow arrays out: the module's column loops for the Polars namespace and the
DuckDB functions, which hand over Arrow buffers (a null is a missing value both ways).

Each function takes a pyarrow Array or ChunkedArray of dates or timestamps (a zoned timestamp
counts as the day written in its zone) and runs one of the module's loops over it, without a
Python loop per value.
"""

from __future__ import annotations

import numpy as np
import pyarrow as pa
import pyarrow.compute as pc

from . import _NAT, _Column, _calendar, _check_errors, _core, format as _format

# The words of the engine's fields, as fields() takes them in ASCII letters of any case: each
# field's own word (the Python accessor's) and SQL's dow and doy.
FIELDS = _core.FIELD_WORDS

_INT32 = np.iinfo(np.int32)


class _InPlace(_Column):
    """An Arrow array's values as the loops read them in place: its int32 days (date32) or int64
    counts (timestamps, date64) straight from its buffer, and its validity bitmap for the loops'
    valid and valid_offset (a null's count in the buffer being anything, and the smallest int64,
    numpy's NaT, a count like any other: nat=False)."""

    def __init__(self, values) -> None:
        if isinstance(values, pa.ChunkedArray):
            values = values.chunk(0) if values.num_chunks == 1 else values.combine_chunks()
        self.values, self.index, self.name, self.unit, self.shape = values, None, None, None, (len(values),)
        kind = values.type
        if pa.types.is_timestamp(kind):
            if kind.tz is not None:
                values = pc.local_timestamp(values)
            self.unit_name, dtype = kind.unit, np.int64
        elif pa.types.is_date32(kind):
            self.unit_name, dtype = "D", np.int32
        elif pa.types.is_date64(kind):
            self.unit_name, dtype = "ms", np.int64
        else:
            raise TypeError(f"values holds Arrow {kind}; it takes timestamps or dates")
        self.multiplier = 1
        validity, data = values.buffers()[:2]
        size = np.dtype(dtype).itemsize
        self.counts = (np.frombuffer(data, dtype=dtype, count=len(values), offset=values.offset * size)
                       if data is not None and len(values) else np.zeros(0, dtype))
        self.nulls = values.null_count > 0
        self.validity = ({"valid": np.frombuffer(validity, dtype=np.uint8), "valid_offset": values.offset}
                         if self.nulls else {})

    def run(self, loop, *args, threads: int = 1):
        """loop(counts, unit, multiplier, *args) over the values, on up to threads threads."""
        return loop(*self.time, *args, threads=threads, nat=False, **self.validity)


def _nullable(column: np.ndarray, missing: np.ndarray | None) -> pa.Array:
    """An Arrow array of a column (its buffer, not a copy), null where missing is True."""
    return pa.array(column, mask=missing if missing is not None and missing.any() else None)


def fields(values, names: list[str], rule: str = "observed", errors: str = "raise",
           threads: int = 1) -> list[pa.Array]:
    """Int32 arrays of the engine's fields (named by the words of FIELDS) of each value; null
    where it is missing.

    "weekday" is the engine's Saturday 1 ... Friday 7, as SQL's dow. A word that names no field
    raises ValueError, and so does a day outside the rule's years, which is null with
    errors="coerce" instead. threads: how many threads may convert a long column at once.
    """
    asked = [_core._field_word(n) for n in names]  # each field's own word
    coerce = _check_errors(errors)
    column = _InPlace(values)
    # A null comes out where the value is null or coerced: where the month, which no day has 0, is.
    nullable = column.nulls or coerce
    if nullable and "month" not in asked:
        asked.append("month")
    columns, bad = column.run(_core._fields, rule, coerce, asked, threads=threads)
    column.check(bad, rule)
    missing = columns[asked.index("month")] == 0 if nullable else None
    return [_nullable(c, missing) for c in columns[:len(names)]]


def trunc(values, unit: str, rule: str = "observed", errors: str = "raise", threads: int = 1) -> pa.Array:
    """A date32 array of the first day of each value's Persian period (day, week, month, quarter
    or year); null where the value is missing."""
    column = _InPlace(values)
    coerce = _check_errors(errors)
    out, bad = column.run(_core._trunc, unit, rule, coerce, threads=threads)
    if bad != _core.NO_BAD_VALUE:
        column.check(bad, rule)  # a day outside the rule's years
        raise ValueError(f"{column.where(bad)}: the first day of its {unit} lies outside "
                         f"{_calendar(rule)}; errors='coerce' makes it null")
    missing = out == _NAT
    # A first day beyond date32's 32-bit count of days (an arithmetic year millions away) is an
    # error, or null, rather than a day wrapped into 32 bits.
    beyond = ~missing & ((out < _INT32.min) | (out > _INT32.max))
    if beyond.any():
        if not coerce:
            raise ValueError(f"{column.where(int(np.flatnonzero(beyond)[0]))}: the first day of its "
                             f"{unit} lies beyond the days of a date32; errors='coerce' makes it null")
        missing |= beyond
    return pa.array(np.where(missing, 0, out).astype(np.int32), type=pa.date32(),
                    mask=missing if missing.any() else None)


def flags(values, kind: str, threads: int = 1) -> pa.Array:
    """A bool array of is_holiday (kind "holiday") or is_day_off ("day_off"): null where the
    value is missing or the holidays of its year are not known."""
    found, unknown = _InPlace(values).run(_core._holiday_flags, kind, threads=threads)
    return _nullable(found, unknown)


def strftime(values, pattern: str, **options) -> pa.Array:
    """A string array of each value's date written by a pattern (persiandate.format's options)."""
    return pa.array(_format(values, pattern, **options), type=pa.string())
