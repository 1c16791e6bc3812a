# SPDX-License-Identifier: MIT
"""Arrow arrays in, Arrow arrays out: the module's column loops for the Polars namespace and the
DuckDB functions, which hand over Arrow buffers (a null is a missing value both ways).

Each function takes a pyarrow Array or ChunkedArray of dates or timestamps (a zoned timestamp
counts as the day written in its zone) and runs one of the module's loops over it, without a
Python loop per value.
"""

from __future__ import annotations

import os
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pyarrow as pa

from . import _NAT, _Column, _calendar, _check_errors, _core, format as _format

# The fields of the engine by the names the faces give them: the Python accessor's and SQL's.
FIELDS = {"year": "year", "month": "month", "day": "day", "weekday": "weekday",
          "day_of_year": "day_of_year", "week": "week",
          "dow": "weekday", "doy": "day_of_year"}


# A column this long is cut into pieces that threads convert at once (the loops release the GIL).
_PIECE = 1 << 17
_THREADS = min(8, os.cpu_count() or 1)
_pool = None  # (the process that made it, the pool): a forked child makes its own


def _run(loop, column: _Column, *args):
    """loop(counts, unit, multiplier, *args) -> (outputs, bad) over a column, in pieces on
    threads when it is long; the outputs joined, bad the first bad position or NO_BAD_VALUE."""
    counts, unit, multiplier = column.time
    if len(counts) < 2 * _PIECE or _THREADS == 1:
        return loop(counts, unit, multiplier, *args)
    global _pool
    if _pool is None or _pool[0] != os.getpid():
        _pool = (os.getpid(), ThreadPoolExecutor(_THREADS, thread_name_prefix="persiandate"))
    starts = range(0, len(counts), max(_PIECE, -(-len(counts) // _THREADS)))
    pieces = list(_pool[1].map(lambda s: loop(counts[s:s + (starts.step)], unit, multiplier, *args), starts))
    for start, (_, bad) in zip(starts, pieces):
        if bad != _core.NO_BAD_VALUE:
            return None, start + bad
    first = pieces[0][0]
    if isinstance(first, np.ndarray):
        return np.concatenate([p[0] for p in pieces]), _core.NO_BAD_VALUE
    return [np.concatenate(parts) for parts in zip(*(p[0] for p in pieces))], _core.NO_BAD_VALUE


def fields(values, names: list[str], rule: str = "observed", errors: str = "raise") -> list[pa.Array]:
    """Int32 arrays of the engine's fields (FIELDS) of each value; null where it is missing.

    "weekday" is the engine's Saturday 1 ... Friday 7, as SQL's dow. A day outside the rule's
    years raises ValueError, or is null with errors="coerce".
    """
    unknown = [n for n in names if n not in FIELDS]
    if unknown:
        raise ValueError(f"field {unknown[0]!r} is not one of {', '.join(FIELDS)}")
    column = _Column(values)
    columns, bad = _run(_core._fields, column, rule, _check_errors(errors),
                        [FIELDS[n] for n in names] + ["month"])
    column.check(bad, rule)
    missing = columns[-1] == 0  # no month is 0: the value is missing or coerced
    return [pa.array(c, mask=missing if missing.any() else None) for c in columns[:-1]]


def trunc(values, unit: str, rule: str = "observed", errors: str = "raise") -> pa.Array:
    """A date32 array of the first day of each value's Persian period (day, week, month, quarter
    or year); null where the value is missing."""
    column = _Column(values)
    out, bad = _run(_core._trunc, column, unit, rule, _check_errors(errors))
    if bad != _core.NO_BAD_VALUE:
        column.check(bad, rule)  # a day outside the rule's years
        raise ValueError(f"{column.where(bad)}: the first day of its {unit} lies outside "
                         f"{_calendar(rule)}; errors='coerce' makes it null")
    missing = out == _NAT
    return pa.array(np.where(missing, 0, out).astype(np.int32), type=pa.date32(),
                    mask=missing if missing.any() else None)


def flags(values, kind: str) -> pa.Array:
    """A bool array of is_holiday (kind "holiday") or is_day_off ("day_off"): null where the
    value is missing or the holidays of its year are not known."""
    column = _Column(values)
    (found, unknown), _ = _run(lambda *a: (list(_core._holiday_flags(*a)), _core.NO_BAD_VALUE),
                               column, kind)
    return pa.array(found, mask=unknown if unknown.any() else None)


def strftime(values, pattern: str, **options) -> pa.Array:
    """A string array of each value's date written by a pattern (persiandate.format's options)."""
    return pa.array(_format(values, pattern, **options), type=pa.string())
