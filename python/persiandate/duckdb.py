# SPDX-License-Identifier: MIT
"""The module's functions as vectorised DuckDB functions (extra ``[duckdb]``), with the names and
meanings of the PostgreSQL extension's.

    >>> import persiandate.duckdb
    >>> con = persiandate.duckdb.connect()  # DuckDB with the native extension loaded
    >>> con.sql("SELECT persian_trunc('month', d) AS month, sum(amount) FROM paid GROUP BY 1")

The package carries a native DuckDB extension, ``extension_path()``, which DuckDB loads
unsigned: ``connect()`` opens a connection with ``allow_unsigned_extensions`` and loads it, and
``register(con)`` loads it where the connection allows unsigned extensions. Elsewhere (a
connection opened without that setting, which DuckDB cannot change once the database runs, or
a package built without the extension) ``register(con)`` creates the same functions as Python
functions over the module's column loops, which DuckDB calls a vector at a time: the same
answers, some 70 times slower than the extension. In any DuckDB (the CLI with ``-unsigned``,
any language) ``LOAD '/path/persiandate.duckdb_extension'`` gives the functions.

``register(con, rule="observed")`` creates, in that connection:

    persian_date(day) -> varchar                  1403/12/30
    persian_format(day, pattern) -> varchar       the module's patterns: '%A %-d %B %Y'
    persian_part(field, day) -> integer           year, quarter, month, day, week (1 to 54),
                                                  weekday or dow (Saturday 1 ... Friday 7),
                                                  day_of_year or doy (1 to 366), in any case
    persian_trunc(field, day) -> date             day, week, month, quarter, year
    persian_make_date(year, month, day) -> date
    persian_to_date(text) -> date                 text as typed: 1403/12/30, ۱۴۰۳/۱۲/۳۰
    iran_is_holiday(day) -> boolean               NULL where the holidays are not known
    iran_is_day_off(day) -> boolean
    iran_working_days(from, to) -> integer        from counts, to does not

Each is an Arrow function: DuckDB hands over a whole vector of rows (its Arrow buffers) and the
module's loop runs over it. A day is a DATE or a TIMESTAMP (its day); a TIMESTAMPTZ gives the
day of its local time when cast, ``persian_date(ts::TIMESTAMP)``, in the session's TimeZone.
NULL in gives NULL out; ±infinity gives NULL from the text, part and holiday functions and stays
infinite from persian_trunc, as in PostgreSQL. A day outside the calendar's years, a field or
pattern the module does not know, and text that is no date raise, as in PostgreSQL.
``rule`` ("observed" or "arithmetic") is the calendar of the Persian date functions of the
connection; the holiday functions follow the observed calendar always. The extension's functions
are the observed calendar's, and take the rule as an optional last argument instead:
``persian_date(d, 'arithmetic')``, ``persian_part('year', d, 'arithmetic')``; so
``register(con, rule="arithmetic")`` always creates the Python functions (and refuses a
database where the extension is loaded, whose functions have the same names). The extension
takes DATE and TIMESTAMP days as they are (a text literal needs its type: ``DATE '2025-03-20'``).
"""

from __future__ import annotations

import functools
import os

import duckdb
import numpy as np
import pyarrow as pa
import pyarrow.compute as pc

from . import _NAT, _Column, _arrow, _core, from_persian, parse

FUNCTIONS = ("persian_date", "persian_format", "persian_part", "persian_trunc",
             "persian_make_date", "persian_to_date", "iran_is_holiday", "iran_is_day_off",
             "iran_working_days")


def _by_word(words: pa.Array, days: pa.Array, compute, given: pa.Array | None = None) -> pa.Array:
    """compute(word, days) for the words (field names, patterns) of a vector: at once when the
    vector has one word, as it does for a constant; else word by word, each row taking its own.
    The word of a row whose day is NULL (in given, the days as DuckDB gave them, with their
    infinities; days by default) is not read: the row is NULL, as PostgreSQL's strict functions
    and the native extension give it."""
    asked = pc.filter(words, pc.is_valid(days if given is None else given))
    distinct = pc.unique(asked).drop_null()
    if len(distinct) == 1 and asked.null_count == 0:
        return compute(distinct[0].as_py(), days)
    result = None
    for word in distinct.to_pylist():
        answer = compute(word, days)
        if result is None:
            result = pa.nulls(len(days), answer.type)
        result = pc.if_else(pc.equal(words, word), answer, result)
    return result if result is not None else pa.nulls(len(days), pa.int32())


# DuckDB's infinite timestamps (and dates, cast to them), in its Arrow buffers.
_INFINITY = 2**63 - 1
_DATE_INFINITY = 2**31 - 1


def _finite(days: pa.Array):
    """The days with the infinite ones made null, and where they were (None when none was)."""
    counts = days.cast(pa.int64())
    infinite = pc.fill_null(pc.equal(pc.abs(counts), _INFINITY), False)
    if not pc.any(infinite).as_py():
        return days, None
    return pc.if_else(infinite, pa.scalar(None, days.type), days), infinite


def _finite_only(function):
    """function(days, *words) with infinite days null in and null out, as to_char gives them."""

    @functools.wraps(function)  # its parameters, which DuckDB counts
    def call(days, *rest):
        days, _ = _finite(days)
        return function(days, *rest)

    return call


def _days(values: pa.Array, what) -> pa.Array:
    """datetime64[D] counts from persiandate's loops as date32, NaT as null; ValueError naming
    what(position) for a day beyond DuckDB's dates (whose infinities lie at int32's limits)."""
    counts = np.asarray(values).view(np.int64)
    missing = counts == _NAT
    beyond = ~missing & ((counts <= -_DATE_INFINITY) | (counts >= _DATE_INFINITY))
    if beyond.any():
        raise ValueError(f"{what(int(np.flatnonzero(beyond)[0]))} lies beyond DuckDB's dates")
    return pa.array(np.where(missing, 0, counts).astype(np.int32), type=pa.date32(),
                    mask=missing if missing.any() else None)


_EXTENSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "persiandate.duckdb_extension")


def extension_path() -> str:
    """The path of the native DuckDB extension the package carries, for DuckDB's LOAD (which
    needs allow_unsigned_extensions); FileNotFoundError when the package was built without it."""
    if not os.path.isfile(_EXTENSION):
        raise FileNotFoundError(f"{_EXTENSION}: this persiandate was built without its DuckDB "
                                "extension (no DuckDB platform name for the machine it was built on)")
    return _EXTENSION


def _load(con: duckdb.DuckDBPyConnection) -> None:
    con.execute("LOAD '" + extension_path().replace("'", "''") + "'")


def connect(database: str = ":memory:", **config) -> duckdb.DuckDBPyConnection:
    """duckdb.connect(database, config=config) with allow_unsigned_extensions set and the native
    extension loaded: the functions (FUNCTIONS) in every connection of that database."""
    con = duckdb.connect(database, config={**config, "allow_unsigned_extensions": True})
    try:
        _load(con)
    except BaseException:
        con.close()
        raise
    return con


def _native_loaded(con: duckdb.DuckDBPyConnection) -> bool:
    """Whether the database has the extension's functions (which take DATE days; the Python
    functions take TIMESTAMP only)."""
    return con.execute("SELECT count(*) FROM duckdb_functions() WHERE function_name = 'persian_date'"
                       " AND parameter_types = ['DATE']").fetchall()[0][0] > 0


def register(con: duckdb.DuckDBPyConnection, rule: str = "observed") -> duckdb.DuckDBPyConnection:
    """Creates the functions (FUNCTIONS) in a DuckDB connection; gives the connection back.

    With rule="observed" and a connection that allows unsigned extensions, by loading the native
    extension; otherwise as Python functions (the module's docstring says how they differ)."""
    if rule not in ("observed", "arithmetic"):
        raise ValueError(f"rule is {rule!r}; it takes 'observed' or 'arithmetic'")
    allowed = con.execute("SELECT current_setting('allow_unsigned_extensions')").fetchall()[0][0]
    if rule == "observed" and allowed and os.path.isfile(_EXTENSION):
        _load(con)
        return con
    if _native_loaded(con):
        raise ValueError(f"rule={rule!r}: this database has the native extension's functions, whose "
                         f"rule is their last argument: persian_date(d, '{rule}')")
    # The days as TIMESTAMP, which a DATE casts to by itself: the day of a timestamp counts.
    day, date, text, integer, boolean = "TIMESTAMP", "DATE", "VARCHAR", "INTEGER", "BOOLEAN"

    @_finite_only
    def persian_date(days):
        return _arrow.strftime(days, "%Y/%-m/%-d", rule=rule)

    def persian_format(days, patterns):
        finite, _ = _finite(days)
        return _by_word(patterns, finite, lambda p, d: _arrow.strftime(d, p, rule=rule), days)

    def persian_part(fields, days):
        finite, _ = _finite(days)
        return _by_word(fields, finite, lambda f, d: _arrow.fields(d, [f], rule)[0], days)

    def persian_trunc(fields, days):
        finite, infinite = _finite(days)
        first = _by_word(fields, finite, lambda f, d: _arrow.trunc(d, f, rule), days)
        if infinite is None:
            return first
        # An infinite day stays infinite, as date_trunc keeps it.
        signs = pc.sign(days.cast(pa.int64()))
        ends = pc.multiply(signs, _DATE_INFINITY).cast(pa.int32()).cast(pa.date32())
        return pc.if_else(infinite, ends, first.cast(pa.date32()))

    def persian_make_date(years, months, days):
        parts = [c.to_numpy(zero_copy_only=False) for c in (years, months, days)]  # nulls: NaN
        return _days(from_persian(*parts, rule=rule),
                     lambda i: f"the date at position {i}, {'/'.join(str(int(p[i])) for p in parts)},")

    def persian_to_date(texts):
        return _days(parse(texts.to_numpy(zero_copy_only=False), rule=rule),
                     lambda i: f"texts[{i}], {texts[i].as_py()!r},")

    @_finite_only
    def iran_is_holiday(days):
        return _arrow.flags(days, "holiday")

    @_finite_only
    def iran_is_day_off(days):
        return _arrow.flags(days, "day_off")

    def iran_working_days(first, second):
        counts = [_core._days(*_Column(_finite(c)[0]).time) for c in (first, second)]
        found = _core._working_days(counts[0], counts[1], "between")
        missing = found == _NAT
        return pa.array(np.where(missing, 0, found).astype(np.int32),
                        mask=missing if missing.any() else None)

    signatures = {  # name: (function, parameters, result)
        "persian_date": (persian_date, [day], text),
        "persian_format": (persian_format, [day, text], text),
        "persian_part": (persian_part, [text, day], integer),
        "persian_trunc": (persian_trunc, [text, day], date),
        "persian_make_date": (persian_make_date, [integer, integer, integer], date),
        "persian_to_date": (persian_to_date, [text], date),
        "iran_is_holiday": (iran_is_holiday, [day], boolean),
        "iran_is_day_off": (iran_is_day_off, [day], boolean),
        "iran_working_days": (iran_working_days, [day, day], integer),
    }
    for name in FUNCTIONS:
        function, parameters, returns = signatures[name]
        # "special": NULLs reach the function, which gives NULL for them and for days whose
        # holidays are not known.
        con.create_function(name, function, parameters, returns, type="arrow",
                            null_handling="special")
    return con
