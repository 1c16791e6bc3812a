# SPDX-License-Identifier: MIT
"""The DuckDB functions, both ways the package makes them: the native extension (connect(), and
register() where unsigned extensions are allowed) and the Python functions register() creates
elsewhere. The PostgreSQL extension's names, every day 1900-2100 as the module answers, NULLs,
words that vary by row, and errors."""

import datetime
import re

import numpy as np
import pandas as pd
import pytest

import persiandate

duckdb = pytest.importorskip("duckdb")
import persiandate.duckdb  # noqa: E402

EXAMPLES = [  # the PostgreSQL extension's examples (README), which must read alike here
    ("persian_date(DATE '2025-03-20')", "1403/12/30"),
    ("persian_format(DATE '2025-03-21', '%A %-d %B %Y')", "جمعه 1 فروردین 1404"),
    ("persian_part('doy', DATE '2025-03-20')", 366),
    ("persian_part('dow', DATE '2025-03-21')", 7),  # a Friday
    ("persian_trunc('month', DATE '2025-03-20')", datetime.date(2025, 2, 19)),
    ("persian_make_date(1403, 12, 30)", datetime.date(2025, 3, 20)),
    ("persian_to_date('۱۴۰۳/۱۲/۳۰')", datetime.date(2025, 3, 20)),
    ("iran_is_holiday(DATE '2025-03-31')", True),  # Eid al-Fitr
    ("iran_is_day_off(DATE '2025-03-28')", True),  # a Friday
    ("iran_working_days(DATE '2025-03-21', DATE '2025-04-03')", 5),
    ("iran_is_day_off(DATE '2011-03-25')", None),  # 1390: the holidays are not known
]

# The two ways: the native extension, and the Python functions.
WAYS = ["native", "python"]


def open_connection(way, rule="observed"):
    """A connection with the functions made the one way."""
    if way == "native":
        con = persiandate.duckdb.connect()
        # register() on a connection that allows unsigned extensions loads the extension (again).
        return persiandate.duckdb.register(con) if rule == "observed" else con
    return persiandate.duckdb.register(duckdb.connect(), rule=rule)


def rule_argument(way, rule):
    """What the functions' calls end with for a rule: the native extension takes it as the last
    argument, the Python functions from register()."""
    return f", '{rule}'" if way == "native" else ""


def connection(library_days, way="python", rule="observed"):
    """A connection with the functions and the table days of every day 1900-2100."""
    con = open_connection(way, rule)
    days = pd.DataFrame({"d": library_days["day"].astype("datetime64[D]").astype("datetime64[ns]")})
    con.register("days_frame", days)
    con.execute("CREATE TABLE days AS SELECT CAST(d AS DATE) AS d FROM days_frame ORDER BY d")
    return con


@pytest.fixture(scope="module", params=WAYS)
def con(library_days, request):
    con = connection(library_days, request.param)
    yield con
    con.close()


@pytest.fixture(scope="module")
def both(library_days):
    """The native connection and the Python functions' one, with the same table days."""
    cons = [connection(library_days, way) for way in WAYS]
    yield cons
    for c in cons:
        c.close()


@pytest.mark.parametrize("expression, expected", EXAMPLES)
def test_postgresql_examples(con, expression, expected):
    assert con.execute(f"SELECT {expression}").fetchone()[0] == expected


def test_every_function_is_there_and_null_gives_null(con):
    native = persiandate.duckdb._native_loaded(con)
    for name in persiandate.duckdb.FUNCTIONS:
        rows = con.execute("SELECT parameter_types FROM duckdb_functions() WHERE function_name = ?", [name]).fetchall()
        if native:  # DATE and TIMESTAMP days, and the rule as an optional last argument
            assert len(rows) >= 2 and len({len(r[0]) for r in rows}) == (2 if name.startswith("persian") else 1)
        else:
            assert len(rows) == 1
    row = con.execute("SELECT persian_date(NULL::DATE), persian_part('year', NULL::DATE), persian_part(NULL, DATE '2025-03-20'),"
                      " persian_trunc('month', NULL::DATE), persian_make_date(1403, NULL, 1), persian_to_date(NULL),"
                      " iran_is_day_off(NULL::DATE), iran_working_days(NULL::DATE, DATE '2025-03-20')").fetchone()
    assert row == (None,) * 8


@pytest.mark.parametrize("way", WAYS)
@pytest.mark.parametrize("rule", ["observed", "arithmetic"])
def test_every_day(library_days, way, rule):
    con = connection(library_days, way, rule)
    r = rule_argument(way, rule)
    got = con.execute(f"SELECT persian_part('year', d{r}), persian_part('month', d{r}), persian_part('day', d{r}),"
                      f" persian_part('dow', d{r}), persian_part('doy', d{r}), persian_part('week', d{r}),"
                      f" persian_trunc('quarter', d{r}), persian_date(d{r}), persian_part('quarter', d{r})"
                      f" FROM days ORDER BY d").fetchnumpy()
    names = list(got)
    for position, want in enumerate(library_days[rule]):  # the C++ library's year, month, day
        np.testing.assert_array_equal(got[names[position]], want)
    days = library_days["day"].astype("datetime64[D]")
    s = pd.Series(days.astype("datetime64[ns]")).persian(rule)
    np.testing.assert_array_equal(got[names[3]], s.weekday.to_numpy() + 1)  # Saturday 1, as SQL
    np.testing.assert_array_equal(got[names[4]], s.day_of_year.to_numpy())
    np.testing.assert_array_equal(got[names[5]], s.week.to_numpy())
    np.testing.assert_array_equal(pd.to_datetime(got[names[6]]).to_numpy().astype("datetime64[D]"),
                                  s.trunc("quarter").to_numpy().astype("datetime64[D]"))
    assert got[names[7]].tolist() == persiandate.format(days, "%Y/%-m/%-d", rule=rule).tolist()
    # A quarter is three Persian months: 1 from Farvardin, 2 from Tir, 3 from Mehr, 4 from Dey.
    np.testing.assert_array_equal(got[names[8]], (s.month.to_numpy() - 1) // 3 + 1)
    back = con.execute(f"SELECT count(*) FROM days WHERE persian_make_date(persian_part('year', d{r}),"
                       f" persian_part('month', d{r}), persian_part('day', d{r}){r}) <> d"
                       f" OR persian_to_date(persian_date(d{r}){r}) <> d").fetchone()[0]
    assert back == 0


def test_holidays_of_every_day(con, library_days):
    got = con.execute("SELECT iran_is_holiday(d), iran_is_day_off(d) FROM days ORDER BY d").fetchall()
    days = library_days["day"].astype("datetime64[D]")
    for column, flags in enumerate((persiandate.is_holiday(days), persiandate.is_day_off(days))):
        assert [r[column] for r in got] == [None if pd.isna(v) else bool(v) for v in flags]


def test_words_that_vary_by_row_and_by_month(con):
    rows = con.execute("SELECT f, persian_part(f, DATE '2025-03-20'), persian_trunc(f, DATE '2025-03-20')"
                       " FROM (VALUES ('year'), ('month'), ('week')) t(f) ORDER BY f").fetchall()
    assert rows == [("month", 12, datetime.date(2025, 2, 19)), ("week", 53, datetime.date(2025, 3, 15)),
                    ("year", 1403, datetime.date(2024, 3, 20))]
    by_month = con.execute("SELECT persian_trunc('month', d) AS m, count(*) FROM days"
                           " WHERE d BETWEEN DATE '2025-02-19' AND DATE '2025-04-20' GROUP BY m ORDER BY m").fetchall()
    assert by_month == [(datetime.date(2025, 2, 19), 30), (datetime.date(2025, 3, 21), 31)]


def test_timestamps_and_infinity_as_postgresql_gives_them(con):
    con.execute("SET TimeZone = 'Asia/Tehran'")
    # The day of a timestamp; a timestamptz cast to timestamp is its day in the session's zone
    # (2025-03-20 23:00 UTC is 02:30 on 1 Farvardin 1404 in Tehran).
    row = con.execute("SELECT persian_date(TIMESTAMP '2025-03-20 23:00'),"
                      " persian_date(TIMESTAMPTZ '2025-03-20 23:00:00+00'::TIMESTAMP),"
                      " persian_part('month', TIMESTAMP '2025-03-21 00:00'),"
                      " persian_trunc('month', TIMESTAMP '2025-03-20 23:59:59')").fetchone()
    assert row == ("1403/12/30", "1404/1/1", 1, datetime.date(2025, 2, 19))
    # ±infinity: NULL from the text, part and holiday functions, infinite from persian_trunc.
    rows = con.execute("SELECT persian_date(d), persian_format(d, '%Y'), persian_part('year', d),"
                       " iran_is_day_off(d), iran_working_days(d, DATE '2025-03-20'),"
                       " CAST(persian_trunc('month', d) AS VARCHAR)"
                       " FROM (VALUES (DATE 'infinity'), (DATE '-infinity'), (DATE '2025-03-20')) t(d)").fetchall()
    assert rows == [(None, None, None, None, None, "infinity"), (None, None, None, None, None, "-infinity"),
                    ("1403/12/30", "1403", 1403, True, 0, "2025-02-19")]


# The engine's field words, SQL's and the module's, in ASCII letters of any case; the values are
# those of 1403/12/30 (Thursday 2025-03-20, the 366th day of the leap year 1403, in its 53rd week).
FIELD_WORDS = [("year", 1403), ("Year", 1403), ("QUARTER", 4), ("quarter", 4), ("month", 12),
               ("day", 30), ("week", 53), ("dow", 6), ("weekday", 6), ("Dow", 6), ("doy", 366),
               ("day_of_year", 366), ("DAY_OF_YEAR", 366)]


@pytest.mark.parametrize("word, value", FIELD_WORDS)
def test_field_words_in_any_case(con, word, value):
    assert con.execute(f"SELECT persian_part('{word}', DATE '2025-03-20')").fetchone()[0] == value


@pytest.mark.parametrize("query, message", [
    ("SELECT persian_part('fortnight', DATE '2025-03-20')", "fortnight"),
    ("SELECT persian_format(DATE '2025-03-20', '%Q')", "%Q"),
    ("SELECT persian_to_date('1403-13-40')", "1403-13-40"),
    ("SELECT persian_make_date(1403, 13, 1)", "not"),
])
def test_errors_name_what_is_wrong(con, query, message):
    with pytest.raises(duckdb.Error, match=message):
        con.execute(query)


# Every function on every day 1900-2100, as a DATE and as a TIMESTAMP late in the day, in both
# rules where they take one: the native extension's answers are the Python functions'.
ALIKE = [
    "persian_format(d, '%A %-d %B %Y %j %-j %U %u %y %e %m %%')",
    "persian_format(t, '%Y/%m/%d %H:%M:%S %I %-I %-H %p')",
    "persian_format(d, '%H:%M')",
    "persian_date(t)",
    "persian_part('weekday', t)", "persian_part('day_of_year', d)", "persian_part('week', t)",
    "persian_trunc('day', d)", "persian_trunc('week', t)", "persian_trunc('month', t)", "persian_trunc('year', d)",
    "iran_is_holiday(d)", "iran_is_day_off(t)", "iran_working_days(d, d + 40)", "iran_working_days(t, d - 3)",
]


@pytest.mark.parametrize("rule", ["observed", "arithmetic"])
def test_both_ways_answer_alike_every_day(library_days, rule):
    native, python = connection(library_days, "native"), connection(library_days, "python", rule)
    r = rule_argument("native", rule)
    native_sql = ", ".join(e if e.startswith("iran") else e[:-1] + r + ")" for e in ALIKE)
    query = "SELECT {} FROM (SELECT d, CAST(d AS TIMESTAMP) + INTERVAL '23 hours 59 minutes 59.9 seconds' AS t FROM days) ORDER BY d"
    got, want = native.execute(query.format(native_sql)).fetchall(), python.execute(query.format(", ".join(ALIKE))).fetchall()
    assert len(got) == len(library_days["day"]) and got == want
    native.close()
    python.close()


@pytest.mark.parametrize("query, message", [
    ("SELECT persian_part('fortnight', DATE '2025-03-20')",
     "field 'fortnight' is not one of year, quarter, month, day, week, weekday, dow, day_of_year, doy"),
    ("SELECT persian_part('dow ', DATE '2025-03-20')", "field 'dow ' is not one of year, quarter,"),
    ("SELECT persian_part('', DATE '2025-03-20')", "field '' is not one of year, quarter,"),
    ("SELECT persian_trunc('fortnight', DATE '2025-03-20')",
     "unit is 'fortnight'; it takes 'day', 'week', 'month', 'quarter' or 'year'"),
    ("SELECT persian_format(DATE '2025-03-20', 'on %A %Q')", "the pattern 'on %A %Q' has %Q, which is no conversion of a date"),
    ("SELECT persian_date(DATE '5000-01-01')", "not a day of the observed Persian calendar (which holds the years 1 to 3177)"),
    ("SELECT persian_trunc('month', TIMESTAMP '0001-01-01 10:00')", "not a day of the observed Persian calendar"),
    ("SELECT persian_to_date('1403-13-40')", "'1403-13-40', not a date of the observed Persian calendar"),
    ("SELECT persian_make_date(1403, 13, 1)", "1403/13/1, is not a date of the observed Persian calendar"),
])
def test_errors_read_alike_both_ways(both, query, message):
    """The message of each way holds the same words (the Python functions' name the row too)."""
    for c in both:
        words = message if c is both[1] else message.replace("', not", "' is not").replace(", is not", " is not")
        with pytest.raises(duckdb.InvalidInputException, match=words.replace("(", r"\(").replace(")", r"\)")):
            c.execute(query)


@pytest.mark.parametrize("way", WAYS)
def test_a_date_beyond_duckdbs_dates_is_an_error(way):
    """An arithmetic year of nine digits has a day, but DuckDB's DATE (int32 days) holds none."""
    con = open_connection(way, "arithmetic")
    r = rule_argument(way, "arithmetic")
    for query, what in ((f"SELECT persian_make_date(2000000000, 1, 1{r})", "2000000000/1/1"),
                        (f"SELECT persian_to_date('2000000000/1/1'{r})", "'2000000000/1/1'")):
        with pytest.raises(duckdb.InvalidInputException, match=f"{what},? lies beyond DuckDB's dates"):
            con.execute(query)
    # Within them (and within TIMESTAMP's, which the Python functions take), a day that reads back.
    assert con.execute(f"SELECT persian_part('year', persian_make_date(200000, 7, 30{r}){r}),"
                       f" persian_date(persian_make_date(200000, 7, 30{r}) + 1{r})").fetchone() == (200000, "200000/8/1")
    con.close()


def test_native_rule_argument():
    con = persiandate.duckdb.connect()
    row = con.execute("SELECT persian_date(DATE '2025-03-20', 'arithmetic'), persian_date(DATE '2025-03-20', 'observed'),"
                      " persian_make_date(1403, 12, 30, 'observed'), persian_date(DATE '2025-03-20', NULL),"
                      " persian_to_date('1404/1/1', 'arithmetic')").fetchone()
    assert row == ("1404/1/1", "1403/12/30", datetime.date(2025, 3, 20), None, datetime.date(2025, 3, 20))
    with pytest.raises(duckdb.InvalidInputException, match="rule is 'julian'; it takes 'observed'"):
        con.execute("SELECT persian_part('year', DATE '2025-03-20', 'julian')")
    with pytest.raises(duckdb.InvalidInputException, match="1403/12/30 is not a date of the arithmetic Persian calendar"):
        con.execute("SELECT persian_make_date(1403, 12, 30, 'arithmetic')")
    # Its functions have the Python functions' names: the Python functions of another rule cannot
    # join them in that database.
    with pytest.raises(ValueError, match="persian_date\\(d, 'arithmetic'\\)"):
        persiandate.duckdb.register(con, rule="arithmetic")
    con.close()


def test_without_unsigned_extensions_duckdb_refuses_and_register_makes_python_functions():
    con = duckdb.connect()
    path = persiandate.duckdb.extension_path()
    with pytest.raises(duckdb.IOException, match="unsigned extensions are disabled by configuration"):
        con.execute(f"LOAD '{path}'")
    persiandate.duckdb.register(con)
    assert not persiandate.duckdb._native_loaded(con)
    assert con.execute("SELECT persian_date(DATE '2025-03-20')").fetchone()[0] == "1403/12/30"
    con.close()


def test_totals_by_persian_month_are_pandas(con):
    rng = np.random.default_rng(1404)
    days = np.datetime64("1990-01-01") + rng.integers(0, 20_000, size=200_000).astype("timedelta64[D]")
    paid = pd.DataFrame({"d": days.astype("datetime64[ns]"), "amount": rng.integers(0, 1000, size=days.size)})
    con.register("paid_frame", paid)
    got = con.execute("SELECT persian_trunc('month', CAST(d AS DATE)) AS m, sum(amount) FROM paid_frame"
                      " GROUP BY m ORDER BY m").fetchall()
    con.unregister("paid_frame")
    want = paid["amount"].groupby(paid["d"].persian.trunc("month")).sum()
    assert [(pd.Timestamp(m), int(t)) for m, t in got] == [(pd.Timestamp(m), int(t)) for m, t in want.items()]


def test_infinite_timestamps_and_text_literals(con):
    rows = con.execute("SELECT persian_date(t), persian_format(t, '%H'), persian_part('week', t), iran_is_holiday(t),"
                       " CAST(persian_trunc('week', t) AS VARCHAR)"
                       " FROM (VALUES (TIMESTAMP 'infinity'), (TIMESTAMP '-infinity')) v(t)").fetchall()
    assert rows == [(None, None, None, None, "infinity"), (None, None, None, None, "-infinity")]
    if persiandate.duckdb._native_loaded(con):
        # DATE and TIMESTAMP days, as DuckDB's own date_trunc has them: a text literal needs its type.
        for query in ("SELECT persian_part('year', '2025-03-20')", "SELECT date_trunc('month', '2025-03-20')"):
            with pytest.raises(duckdb.BinderException, match="Could not choose a best candidate function"):
                con.execute(query)
    else:  # the Python functions take TIMESTAMP, which the text casts to
        assert con.execute("SELECT persian_part('year', '2025-03-20')").fetchone() == (1403,)


@pytest.mark.parametrize("day, call", [
    ("DATE '5000000-01-01'", "persian_date({})"),
    ("DATE '-5000000-07-14'", "persian_part('year', {})"),
    ("TIMESTAMP '290000-02-03 04:05:06'", "persian_format({}, '%Y')"),
    ("TIMESTAMP '-40000-11-30 23:59:59'", "persian_date({})"),
    ("DATE '-5877641-06-25'", "persian_trunc('week', {}, 'arithmetic')"),
    ("DATE '0500-01-01'", "persian_trunc('year', {})"),
])
def test_native_errors_name_the_day_of_any_year(day, call):
    """The day in the native extension's message reads back in DuckDB as the day it took, in
    years beyond the ±32767 of std::chrono's dates too (the Python functions take TIMESTAMP
    only, to which these DATEs do not cast)."""
    con = persiandate.duckdb.connect()
    with pytest.raises(duckdb.InvalidInputException) as raised:
        con.execute(f"SELECT {call.format(day)}")
    named = re.search(r"(?:DATE|TIMESTAMP) '[^']*'", str(raised.value)).group(0)
    assert con.execute(f"SELECT {named} = {day}, {named}").fetchone()[0], (named, day)
    con.close()


@pytest.mark.parametrize("call, ways", [
    ("persian_part(w, d)", WAYS), ("persian_trunc(w, d)", WAYS), ("persian_format(d, w)", WAYS),
    # The rule as the last argument: the native extension's.
    ("persian_part('year', d, w)", ["native"]), ("persian_date(d, w)", ["native"]),
    ("persian_trunc('month', d, w)", ["native"]), ("persian_format(d, '%Y', w)", ["native"]),
    ("persian_make_date(1403, CAST(month(d) AS INTEGER), 1, w)", ["native"]),
    ("persian_to_date(CAST(d AS VARCHAR), w)", ["native"]),
])
def test_a_null_argument_gives_null_without_its_words_read(call, ways):
    """As PostgreSQL's strict functions: a row with a NULL argument is NULL whatever its other
    words (a field, unit, pattern or rule that would raise in a row of its own)."""
    for way in ways:
        con = open_connection(way)
        rows = con.execute(f"SELECT {call} IS NULL FROM (VALUES (NULL, 'bogus %Q'), (DATE '2025-03-20', NULL))"
                           " t(d, w) ORDER BY d NULLS FIRST").fetchall()
        assert rows == [(True,), (True,)], way
        with pytest.raises(duckdb.InvalidInputException, match="bogus"):  # in a row of its own
            con.execute(f"SELECT {call} FROM (VALUES (DATE '2025-03-20', 'bogus %Q')) t(d, w)")
        con.close()


@pytest.mark.parametrize("query, message", [
    ("SELECT persian_to_date('1403/12/3' || chr(0))", r"'1403/12/3\x00' is not a date of the observed"),
    ("SELECT persian_part('year' || chr(0), DATE '2025-03-20')", r"field 'year\x00' is not one of year,"),
    ("SELECT persian_format(DATE '2025-03-20', '%' || chr(0) || '%Y')", r"pattern '%\x00%Y' has %\x00, which"),
    ("SELECT persian_date(DATE '2025-03-20', chr(0) || 'observed')", r"rule is '\x00observed'; it takes"),
])
def test_native_errors_write_a_nul_of_the_text(query, message):
    """DuckDB reads the native extension's message as a C string: a NUL of the text it quotes is
    written \\x00 (as Python's repr writes it), and the message goes on past it."""
    con = persiandate.duckdb.connect()
    with pytest.raises(duckdb.InvalidInputException, match=re.escape(message)):
        con.execute(query)
    con.close()
