# SPDX-License-Identifier: MIT
"""The DuckDB functions: the PostgreSQL extension's names, every day 1900-2100 as the module
answers, NULLs, words that vary by row, and errors."""

import datetime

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


def connection(library_days, rule="observed"):
    """A connection with the functions and the table days of every day 1900-2100."""
    con = persiandate.duckdb.register(duckdb.connect(), rule=rule)
    days = pd.DataFrame({"d": library_days["day"].astype("datetime64[D]").astype("datetime64[ns]")})
    con.register("days_frame", days)
    con.execute("CREATE TABLE days AS SELECT CAST(d AS DATE) AS d FROM days_frame ORDER BY d")
    return con


@pytest.fixture(scope="module")
def con(library_days):
    con = connection(library_days)
    yield con
    con.close()


@pytest.mark.parametrize("expression, expected", EXAMPLES)
def test_postgresql_examples(con, expression, expected):
    assert con.execute(f"SELECT {expression}").fetchone()[0] == expected


def test_every_function_is_there_and_null_gives_null(con):
    for name in persiandate.duckdb.FUNCTIONS:
        assert con.execute("SELECT count(*) FROM duckdb_functions() WHERE function_name = ?", [name]).fetchone()[0] == 1
    row = con.execute("SELECT persian_date(NULL::DATE), persian_part('year', NULL::DATE), persian_part(NULL, DATE '2025-03-20'),"
                      " persian_trunc('month', NULL::DATE), persian_make_date(1403, NULL, 1), persian_to_date(NULL),"
                      " iran_is_day_off(NULL::DATE), iran_working_days(NULL::DATE, DATE '2025-03-20')").fetchone()
    assert row == (None,) * 8


@pytest.mark.parametrize("rule", ["observed", "arithmetic"])
def test_every_day(library_days, rule):
    con = connection(library_days, rule)
    got = con.execute("SELECT persian_part('year', d), persian_part('month', d), persian_part('day', d),"
                      " persian_part('dow', d), persian_part('doy', d), persian_part('week', d),"
                      " persian_trunc('quarter', d), persian_date(d) FROM days ORDER BY d").fetchnumpy()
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
    back = con.execute("SELECT count(*) FROM days WHERE persian_make_date(persian_part('year', d),"
                       " persian_part('month', d), persian_part('day', d)) <> d"
                       " OR persian_to_date(persian_date(d)) <> d").fetchone()[0]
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


@pytest.mark.parametrize("query, message", [
    ("SELECT persian_part('fortnight', DATE '2025-03-20')", "fortnight"),
    ("SELECT persian_format(DATE '2025-03-20', '%Q')", "%Q"),
    ("SELECT persian_to_date('1403-13-40')", "1403-13-40"),
    ("SELECT persian_make_date(1403, 13, 1)", "not"),
])
def test_errors_name_what_is_wrong(con, query, message):
    with pytest.raises(duckdb.Error, match=message):
        con.execute(query)
