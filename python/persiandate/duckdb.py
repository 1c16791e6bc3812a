# SPDX-License-Identifier: MIT
"""The module's functions as vectorised DuckDB functions (extra ``[duckdb]``), with the names and
meanings of the PostgreSQL extension's.

    >>> import duckdb, persiandate.duckdb
    >>> con = duckdb.connect()
    >>> persiandate.duckdb.register(con)
    >>> con.sql("SELECT persian_trunc('month', d) AS month, sum(amount) FROM paid GROUP BY 1")

``register(con, rule="observed")`` creates, in that connection:

    persian_date(date) -> varchar                 1403/12/30
    persian_format(date, pattern) -> varchar      the module's patterns: '%A %-d %B %Y'
    persian_part(field, date) -> integer          year, month, day, dow (Saturday 1 ... Friday 7),
                                                  doy (1 to 366), week (1 to 54)
    persian_trunc(field, date) -> date            day, week, month, quarter, year
    persian_make_date(year, month, day) -> date
    persian_to_date(text) -> date                 text as typed: 1403/12/30, ۱۴۰۳/۱۲/۳۰
    iran_is_holiday(date) -> boolean              NULL where the holidays are not known
    iran_is_day_off(date) -> boolean
    iran_working_days(from, to) -> integer        from counts, to does not

Each is an Arrow function: DuckDB hands over a whole vector of rows (its Arrow buffers) and the
module's loop runs over it. NULL in gives NULL out. A day outside the calendar's years, a field
or pattern the module does not know, and text that is no date raise, as in PostgreSQL.
``rule`` ("observed" or "arithmetic") is the calendar of the Persian date functions of the
connection; the holiday functions follow the observed calendar always.
"""

from __future__ import annotations

import duckdb
import numpy as np
import pyarrow as pa
import pyarrow.compute as pc

from . import _NAT, _Column, _arrow, _core, from_persian, parse

FUNCTIONS = ("persian_date", "persian_format", "persian_part", "persian_trunc",
             "persian_make_date", "persian_to_date", "iran_is_holiday", "iran_is_day_off",
             "iran_working_days")


def _by_word(words: pa.Array, days: pa.Array, compute) -> pa.Array:
    """compute(word, days) for the words (field names, patterns) of a vector: at once when the
    vector has one word, as it does for a constant; else word by word, each row taking its own."""
    distinct = pc.unique(words).drop_null()
    if len(distinct) == 1 and words.null_count == 0:
        return compute(distinct[0].as_py(), days)
    result = None
    for word in distinct.to_pylist():
        answer = compute(word, days)
        if result is None:
            result = pa.nulls(len(days), answer.type)
        result = pc.if_else(pc.equal(words, word), answer, result)
    return result if result is not None else pa.nulls(len(days), pa.int32())


def _days(values: pa.Array) -> pa.Array:
    """datetime64[D] counts from persiandate's loops as date32, NaT as null."""
    counts = np.asarray(values).view(np.int64)
    missing = counts == _NAT
    return pa.array(np.where(missing, 0, counts).astype(np.int32), type=pa.date32(),
                    mask=missing if missing.any() else None)


def register(con: duckdb.DuckDBPyConnection, rule: str = "observed") -> duckdb.DuckDBPyConnection:
    """Creates the functions (FUNCTIONS) in a DuckDB connection; gives the connection back."""
    if rule not in ("observed", "arithmetic"):
        raise ValueError(f"rule is {rule!r}; it takes 'observed' or 'arithmetic'")
    date, text, integer, boolean = "DATE", "VARCHAR", "INTEGER", "BOOLEAN"

    def persian_date(days):
        return _arrow.strftime(days, "%Y/%-m/%-d", rule=rule)

    def persian_format(days, patterns):
        return _by_word(patterns, days, lambda p, d: _arrow.strftime(d, p, rule=rule))

    def persian_part(fields, days):
        return _by_word(fields, days, lambda f, d: _arrow.fields(d, [f], rule)[0])

    def persian_trunc(fields, days):
        return _by_word(fields, days, lambda f, d: _arrow.trunc(d, f, rule))

    def persian_make_date(years, months, days):
        parts = [c.to_numpy(zero_copy_only=False) for c in (years, months, days)]  # nulls: NaN
        return _days(from_persian(*parts, rule=rule))

    def persian_to_date(texts):
        return _days(parse(texts.to_numpy(zero_copy_only=False), rule=rule))

    def iran_is_holiday(days):
        return _arrow.flags(days, "holiday")

    def iran_is_day_off(days):
        return _arrow.flags(days, "day_off")

    def iran_working_days(first, second):
        counts = [_core._days(*_Column(c).time) for c in (first, second)]
        found = _core._working_days(counts[0], counts[1], "between")
        missing = found == _NAT
        return pa.array(np.where(missing, 0, found).astype(np.int32),
                        mask=missing if missing.any() else None)

    signatures = {  # name: (function, parameters, result)
        "persian_date": (persian_date, [date], text),
        "persian_format": (persian_format, [date, text], text),
        "persian_part": (persian_part, [text, date], integer),
        "persian_trunc": (persian_trunc, [text, date], date),
        "persian_make_date": (persian_make_date, [integer, integer, integer], date),
        "persian_to_date": (persian_to_date, [text], date),
        "iran_is_holiday": (iran_is_holiday, [date], boolean),
        "iran_is_day_off": (iran_is_day_off, [date], boolean),
        "iran_working_days": (iran_working_days, [date, date], integer),
    }
    for name in FUNCTIONS:
        function, parameters, returns = signatures[name]
        # "special": NULLs reach the function, which gives NULL for them and for days whose
        # holidays are not known.
        con.create_function(name, function, parameters, returns, type="arrow",
                            null_handling="special")
    return con
