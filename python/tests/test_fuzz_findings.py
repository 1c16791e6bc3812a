# SPDX-License-Identifier: MIT
"""Inputs the atheris target (python/fuzz/moduleFuzzer.py) found to fail, kept as cases."""

import pytest

import persiandate

pa = pytest.importorskip("pyarrow")


@pytest.mark.parametrize("function", [persiandate.to_hijri, persiandate.to_persian])
def test_arrow_day_beyond_python_dates_is_a_value_error(function):
    # A date32 far beyond year 9999: its message cannot show it as a datetime.date.
    values = pa.array([20000, 2**31 - 1], type=pa.date32())
    with pytest.raises(ValueError, match=r"values\[1\] is 2147483647 \(in D from 1970\)"):
        function(values)


def test_zoned_timestamp_beyond_python_dates_is_a_value_error():
    pd = pytest.importorskip("pandas")
    np = pytest.importorskip("numpy")
    try:
        values = pd.Series(np.array([0, 2**60], dtype="datetime64[s]")).dt.tz_localize("UTC")
    except (TypeError, ValueError):
        pytest.skip("this pandas holds nanoseconds only, 1677 to 2262")
    with pytest.raises(ValueError, match=r"values\[1\] \(label 1\) is -?\d+ \(in s from 1970\)"):
        persiandate.format(values, "%Y")
