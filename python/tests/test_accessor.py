# SPDX-License-Identifier: MIT
"""The pandas accessor .persian on a small DataFrame of payments around Nowruz 1404."""

import datetime as dt

import numpy as np
import pandas as pd
import pytest

import persiandate  # noqa: F401  registers the accessor


@pytest.fixture
def payments():
    return pd.DataFrame(
        {
            "paid": pd.to_datetime(
                [pd.Timestamp(t) if t else pd.NaT
                 for t in ["2025-02-19", "2025-03-19 18:30", "2025-03-20", "2025-03-21", "2025-04-20", None, "2025-04-21"]]
            ),
            "amount": [10, 20, 30, 40, 50, 60, 70],
        },
        index=list("abcdefg"),
    )


def test_fields(payments):
    paid = payments.paid.persian
    assert paid.year.tolist()[:5] == [1403, 1403, 1403, 1404, 1404]
    assert paid.month.tolist()[:5] == [12, 12, 12, 1, 1]
    assert paid.day.tolist() == [1, 29, 30, 1, 31, pd.NA, 1]
    assert paid.weekday.tolist() == [4, 4, 5, 6, 1, pd.NA, 2]  # Saturday 0: 2025-04-20 a Sunday
    assert list(paid.year.index) == list("abcdefg") and paid.year.name == "persian_year"
    assert str(paid.day.dtype) == "Int32"
    assert str(payments.paid.dropna().persian.day.dtype) == "int32"


def test_arithmetic_rule(payments):
    assert payments.paid.persian("arithmetic").day.tolist()[:4] == [1, 29, 1, 2]


def test_strftime(payments):
    text = payments.paid.persian.strftime("%Y/%m/%d")
    assert [None if pd.isna(t) else t for t in text] == [
        "1403/12/01", "1403/12/29", "1403/12/30", "1404/01/01", "1404/01/31", None, "1404/02/01"]
    assert list(text.index) == list("abcdefg")
    assert payments.paid.persian.strftime("%B", digits="persian").iloc[3] == "فروردین"


def test_groupby_persian_month(payments):
    month = payments.paid.persian.trunc("month")
    assert month.dtype == payments.paid.dtype  # the values' resolution
    assert month.tolist()[:5] == [pd.Timestamp("2025-02-19")] * 3 + [pd.Timestamp("2025-03-21")] * 2
    assert pd.isna(month["f"])
    totals = payments.groupby(month).amount.sum()
    assert totals.to_dict() == {
        pd.Timestamp("2025-02-19"): 60,  # Esfand 1403
        pd.Timestamp("2025-03-21"): 90,  # Farvardin 1404
        pd.Timestamp("2025-04-21"): 70,  # Ordibehesht 1404
    }


def test_trunc_year_and_week(payments):
    assert payments.paid.persian.trunc("year").tolist()[2:4] == [pd.Timestamp("2024-03-20"), pd.Timestamp("2025-03-21")]
    # 2025-03-20 was a Thursday: its week began on Saturday 2025-03-15.
    assert payments.paid.persian.trunc("week")["c"] == pd.Timestamp("2025-03-15")
    with pytest.raises(ValueError):
        payments.paid.persian.trunc("decade")


def test_index_and_objects():
    index = pd.DatetimeIndex(["2025-03-20", "2025-03-21"])
    assert index.persian.day.tolist() == [30, 1]
    dates = pd.Series([dt.date(2025, 3, 20), None])
    text = dates.persian.strftime("%-d")
    assert text[0] == "30" and pd.isna(text[1])
    assert not hasattr(pd.Series([1, 2]), "persian")


def test_out_of_range_errors():
    # 1677-09-22 is 1056/7/1, whose year began before the first day pandas holds.
    old = pd.Series(pd.to_datetime(["1677-09-22", "2025-03-20"]).astype("datetime64[ns]"))
    assert old.persian.trunc("month")[0] == pd.Timestamp("1677-09-22")
    with pytest.raises(ValueError, match=r"values\[0\].*first day of its year"):
        old.persian.trunc("year")
    assert old.persian.trunc("year", errors="coerce").tolist() == [pd.NaT, pd.Timestamp("2024-03-20")]
    # The observed calendar has no day before 622: a date object beyond it is refused.
    with pytest.raises(ValueError, match=r"values\[0\]"):
        pd.Series([dt.date(500, 1, 1)]).persian.year
    assert np.array_equal(pd.Series([dt.date(500, 1, 1)]).persian("arithmetic").year, [-123])
