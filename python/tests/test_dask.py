# SPDX-License-Identifier: MIT
"""The accessors on Dask dataframes: lazily over partitions, with their meta, the same answers as
pandas; and on a real cluster of worker processes on 127.0.0.1, one of them killed mid-way."""

import os
import pickle
import signal
import time

import numpy as np
import pandas as pd
import pytest

import persiandate

dd = pytest.importorskip("dask.dataframe")
import persiandate.dask  # noqa: E402,F401  registers the accessors on Dask

CLUSTER_SECONDS = 120  # every wait on the cluster is bounded by this


def missing_to_none(values):
    return [None if pd.isna(v) else v for v in values]


@pytest.fixture(scope="module")
def frames():
    """Payments over 1390-1410 in 8 partitions, some days missing, a named index of days."""
    rng = np.random.default_rng(7)
    days = rng.integers(np.datetime64("2011-03-21").astype(int), np.datetime64("2031-03-21").astype(int), 4000)
    paid = pd.Series(days.astype("datetime64[D]").astype("datetime64[ns]"), name="paid")
    paid[rng.random(len(paid)) < 0.05] = pd.NaT
    df = pd.DataFrame({"paid": paid, "amount": rng.integers(1, 100, len(paid))})
    df.index = pd.Index(np.arange(len(df)) * 3, name="row")
    return df, dd.from_pandas(df, npartitions=8)


@pytest.mark.parametrize("field", ["year", "month", "day", "weekday"])
@pytest.mark.parametrize("rule", [None, "arithmetic"])
def test_fields_match_pandas_with_meta(frames, field, rule):
    df, ddf = frames
    pandas_accessor = df.paid.persian if rule is None else df.paid.persian(rule)
    dask_accessor = ddf.paid.persian if rule is None else ddf.paid.persian(rule)
    lazy = getattr(dask_accessor, field)
    expected = getattr(pandas_accessor, field)
    # Known before computing: the name and one nullable dtype for every partition.
    assert lazy.name == expected.name
    assert str(lazy.dtype) == "Int32"
    result = lazy.compute()
    assert str(result.dtype) == "Int32"
    assert result.index.equals(df.index)
    assert missing_to_none(result) == missing_to_none(expected)


def test_strftime_trunc_and_groupby(frames):
    df, ddf = frames
    text = ddf.paid.persian.strftime("%Y/%m/%d").compute()
    assert missing_to_none(text) == missing_to_none(df.paid.persian.strftime("%Y/%m/%d"))
    for unit in ("month", "year", "week"):
        first = ddf.paid.persian.trunc(unit)
        assert first.dtype == df.paid.persian.trunc(unit).dtype
        pd.testing.assert_series_equal(first.compute(), df.paid.persian.trunc(unit))
    by_year = ddf.groupby(ddf.paid.persian.year).amount.sum().compute().sort_index()
    pd.testing.assert_series_equal(by_year, df.groupby(df.paid.persian.year).amount.sum(), check_dtype=False)
    by_month = ddf.groupby(ddf.paid.persian.trunc("month")).amount.sum().compute().sort_index()
    pd.testing.assert_series_equal(by_month, df.groupby(df.paid.persian.trunc("month")).amount.sum())


@pytest.mark.parametrize("accessor", ["persian", "hijri"])
def test_year_and_month_together_cost_one_pass_a_partition(frames, accessor, monkeypatch):
    df, ddf = frames
    lengths = ddf.map_partitions(len).compute(scheduler="sync").tolist()
    engine = getattr(persiandate._core, "_hijri" if accessor == "hijri" else "_fields")
    passes = []  # the number of values of each call of the engine
    monkeypatch.setattr(persiandate._core, engine.__name__, lambda *args: passes.append(len(args[0])) or engine(*args))
    dates = getattr(ddf.paid, accessor)
    totals = ddf.amount.groupby([dates.year, dates.month]).sum(split_out=1).compute(scheduler="sync")
    assert sorted(n for n in passes if n) == sorted(lengths)  # the empty ones made the meta
    pandas_dates = getattr(df.paid, accessor)
    expected = df.amount.groupby([pandas_dates.year, pandas_dates.month]).sum()
    pd.testing.assert_series_equal(totals.sort_index(), expected, check_index_type=False)


def test_every_partition_has_the_meta_dtype_with_or_without_missing_days():
    # A partition without missing days, one of them only, one of both, and an empty one.
    days = pd.Series(pd.to_datetime(["2025-03-20", "2025-03-21", None, None, "2025-04-20", None, "1990-01-01"]),
                     name="paid")
    ddf = dd.from_pandas(pd.DataFrame({"paid": days}), npartitions=1).repartition(divisions=[0, 2, 4, 6, 6])
    for field, expected in (("year", [1403, 1404, None, None, 1404, None, 1368]),
                            ("month", [12, 1, None, None, 1, None, 10]),
                            ("day", [30, 1, None, None, 31, None, 11])):
        lazy = getattr(ddf.paid.persian, field)
        assert str(lazy._meta.dtype) == "Int32"
        parts = [part for part in lazy.to_delayed()]
        dtypes = {str(part.compute(scheduler="sync").dtype) for part in parts}
        assert dtypes == {"Int32"}, field
        assert missing_to_none(lazy.compute(scheduler="sync")) == expected


@pytest.mark.parametrize("dtype, nullable", [("int8", "Int8"), ("int16", "Int16"), ("int32", "Int32"),
                                             ("int64", "Int64"), ("bool", "boolean")])
@pytest.mark.parametrize("kind", [pd.Series, pd.Index])
def test_a_plain_result_becomes_nullable_over_the_same_values(dtype, nullable, kind):
    plain = kind(np.array([1, 0, 1], dtype=dtype), name="persian_month")
    if str(plain.dtype) != dtype:
        pytest.skip(f"pandas {pd.__version__} holds an Index of {dtype} as {plain.dtype}")
    steady = persiandate.dask._steady(plain)
    assert type(steady) is kind and steady.name == "persian_month" and str(steady.dtype) == nullable
    assert steady.tolist() == plain.tolist() and not steady.isna().any()
    assert np.shares_memory(steady.array._data, np.asarray(plain))  # no copy of the values
    if kind is pd.Series:
        assert steady.index is plain.index


def test_other_results_stay_as_they_are():
    for result in (pd.Series(pd.array([1, None], dtype="Int32")), pd.Series(["1403/12/30", None]),
                   pd.Series(pd.to_datetime(["2025-03-21", None]))):
        assert persiandate.dask._steady(result) is result


def test_every_accessor_of_the_package_is_on_dask(frames):
    df, ddf = frames
    assert "hijri" in persiandate.dask._ACCESSORS
    for accessor in persiandate.dask._ACCESSORS:
        for name, member in vars(persiandate.dask._ACCESSORS[accessor]).items():
            if isinstance(member, property) and not name.startswith("_"):
                got = getattr(getattr(ddf.paid, accessor), name).compute()
                assert missing_to_none(got) == missing_to_none(getattr(getattr(df.paid, accessor), name)), name


def test_known_days_and_index():
    # 1403/12/30 and 1404/1/1 (Nowruz 2025 fell on March 20 at 12:31 Tehran time, after noon).
    days = pd.DatetimeIndex(["2025-03-20", "2025-03-21", "2025-04-20"], name="paid")
    ddf = dd.from_pandas(pd.DataFrame({"amount": [1, 2, 3]}, index=days), npartitions=2)
    assert ddf.index.persian.month.compute().tolist() == [12, 1, 1]
    assert ddf.index.persian.strftime("%Y/%m/%d").compute().tolist() == ["1403/12/30", "1404/01/01", "1404/01/31"]


def test_values_that_are_no_dates_have_no_accessor():
    ddf = dd.from_pandas(pd.DataFrame({"amount": [1, 2]}), npartitions=1)
    assert not hasattr(ddf.amount, "persian")
    with pytest.raises(AttributeError):
        ddf.amount.persian


def test_module_objects_and_functions_pickle():
    for value in (persiandate.Date(1403, 12, 30), persiandate.ArithmeticDate(1404, 1, 1)):
        again = pickle.loads(pickle.dumps(value))
        assert again == value and type(again) is type(value)
    for function in (persiandate.to_persian, persiandate.format, persiandate.dask._apply):
        assert pickle.loads(pickle.dumps(function)) is function


def slow_year(part):
    """The Persian year of a partition, slowly, so that a worker can be killed while at it."""
    time.sleep(0.5)
    return part.persian.year.astype("Int32")


# Debian's tornado 6.2 under distributed 2022.12 warns of its own event loop calls.
@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
def test_local_cluster_of_processes_with_a_worker_killed():
    distributed = pytest.importorskip("distributed")
    df = pd.DataFrame({"paid": pd.Series(pd.date_range("1990-01-01", periods=40000, freq="D"))})
    df["amount"] = np.arange(len(df)) % 97
    expected = df.groupby(df.paid.persian.trunc("month")).amount.sum()
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  # a free port for the dashboard: suites run side by side
                                  host="127.0.0.1", dashboard_address="127.0.0.1:0",
                                  worker_dashboard_address=None) as cluster, \
            distributed.Client(cluster, timeout=CLUSTER_SECONDS) as client:
        client.wait_for_workers(2, timeout=CLUSTER_SECONDS)
        pids = client.run(os.getpid)
        assert set(pids.values()) & {os.getpid()} == set()  # other processes

        # The same answers as pandas, computed on the workers.
        ddf = dd.from_pandas(df, npartitions=16)
        months = ddf.groupby(ddf.paid.persian.trunc("month")).amount.sum()
        result = client.compute(months).result(timeout=CLUSTER_SECONDS).sort_index()
        pd.testing.assert_series_equal(result, expected)

        # A worker killed while it works: Dask computes its partitions again elsewhere.
        years = ddf.paid.map_partitions(slow_year, meta=pd.Series(dtype="Int32", name="paid"))
        future = client.compute(ddf.groupby(years).amount.sum())
        deadline = time.monotonic() + CLUSTER_SECONDS
        while not any(client.processing().values()):
            assert time.monotonic() < deadline, "no worker started on the partitions"
            time.sleep(0.05)
        address = next(a for a, tasks in client.processing().items() if tasks)
        os.kill(pids[address], signal.SIGKILL)
        totals = future.result(timeout=CLUSTER_SECONDS).sort_index()
        assert pids[address] not in client.run(os.getpid).values()  # the nanny started another
    pd.testing.assert_series_equal(totals, df.groupby(df.paid.persian.year.astype("Int32")).amount.sum(),
                                   check_names=False)


def test_importing_the_package_after_dask_registers_the_accessors():
    import subprocess
    import sys

    code = ("import dask.dataframe as dd, pandas as pd, persiandate\n"
            "s = dd.from_pandas(pd.Series(pd.to_datetime(['2025-03-21'])), npartitions=1)\n"
            "print(s.persian.month.compute().tolist())\n")
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert result.stdout.strip() == "[1]"
