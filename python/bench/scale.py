#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""persiandate in today's releases and past one process: pandas 3, Polars, DuckDB and Dask.

Run by hand in the current test environment (the tests make it; python/environments/):

    build/python/environments/current/bin/python python/bench/scale.py [--skip-dask]

Prints a Markdown table, each case the best of several runs against its baseline's best (the
two run in turns; the Polars cases four times as often), with the bound the package keeps. A
million days spread over 1900-2100 for pandas, Polars (whose expressions, the package's too, run
on the threads of its pool) and DuckDB; for Dask, 40 million days in 40 partitions made on the
workers and kept there (persist), then the Persian year and month of each and the totals by
Persian month (split_out=1: a few thousand groups), on a LocalCluster of 4 worker processes
against one of 1 (a thread each), and that one against plain pandas on the same 40 million
(to_persian's one pass for both keys).

Rows without a bound show where the Dask time goes: the same totals by pandas' own dt.year and
dt.month on Dask and in pandas (Dask's own cost of the same grouping), a worker that keeps
glibc's malloc settings (Dask sets MALLOC_TRIM_THRESHOLD_ for its workers), the pandas loop over
the 40 partitions inside the worker against the same loop in this process (the worker process's
own cost), and Dask's default split_out for two keys (a shuffle) against split_out=1.
"""

import argparse
import platform
import timeit

import duckdb
import numpy as np
import pandas as pd
import polars as pl

import persiandate
import persiandate.duckdb
import persiandate.polars  # noqa: F401  registers pl.col(...).persian

FIRST, LAST = np.datetime64("1900-01-01"), np.datetime64("2100-12-31")


def once(call) -> float:
    """The time of one call, in seconds: the time it measured itself if it is an Inside."""
    return call() if isinstance(call, Inside) else timeit.timeit(call, number=1)


class Inside:
    """A call that measures itself (where the work runs, such as in a worker) and returns the time."""

    def __init__(self, call) -> None:
        self._call = call

    def __call__(self) -> float:
        return self._call()


def best(call, baseline, repeat: int, between=None) -> tuple[float, float]:
    """The best times of one call and of one call of its baseline, in seconds, the two taken in
    turns, so that both meet the same load of a shared machine; between(), untimed, after each."""
    times = []
    for _ in range(repeat):
        took = once(call)
        if between is not None:
            between()
        times.append((took, once(baseline)))
        if between is not None:
            between()
    return min(t for t, _ in times), min(b for _, b in times)


def random_days(size: int, seed: int) -> np.ndarray:
    rng = np.random.default_rng(seed)
    return FIRST + rng.integers(0, (LAST - FIRST).astype(int) + 1, size=size).astype("timedelta64[D]")


def partition(number: int, size: int) -> pd.DataFrame:
    """One partition of the Dask case, made where it is computed."""
    days = random_days(size, number)
    return pd.DataFrame({"paid": pd.Series(days.astype("datetime64[ns]")),
                         "amount": np.arange(size, dtype=np.int64) % 1000})


def by_persian_month(paid, amount, **dask):
    """The totals by Persian year and month on Dask: one engine pass a partition for both keys."""
    return amount.groupby([paid.persian.year, paid.persian.month]).sum(**dask)


def by_persian_month_pandas(paid, amount):
    """The same totals in pandas, from one engine pass too (the accessor's year and month are two)."""
    fields = persiandate.to_persian(paid)
    return amount.groupby([fields.year.rename("persian_year"), fields.month.rename("persian_month")]).sum()


def by_month(paid, amount, **dask):
    """The totals by Gregorian year and month, by pandas' own fields, in pandas or Dask alike."""
    return amount.groupby([paid.dt.year.rename("year"), paid.dt.month.rename("month")]).sum(**dask)


def pandas_loop(*parts):
    """The totals by Persian month, a partition at a time, then summed across the partitions."""
    return pd.concat([by_persian_month_pandas(p.paid, p.amount) for p in parts]).groupby(level=[0, 1]).sum()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=1_000_000, help="days of the one-process cases")
    parser.add_argument("--repeat", type=int, default=5, help="runs of each case; the best counts")
    parser.add_argument("--partitions", type=int, default=40)
    parser.add_argument("--partition-size", type=int, default=1_000_000)
    parser.add_argument("--skip-dask", action="store_true")
    args = parser.parse_args()

    rows = []

    def case(name, call, baseline_name, baseline, bound, repeat=args.repeat, between=None):
        took, base = best(call, baseline, repeat, between)
        rows.append((name, took, baseline_name, base, took / base, bound))

    days = random_days(args.size, 1404)

    # pandas 3: datetimes parsed from text are of microseconds.
    s = pd.Series(days.astype("datetime64[us]"))
    case("to_persian(Series[datetime64[us]])", lambda: persiandate.to_persian(s),
         "s.dt.year, .month, .day", lambda: (s.dt.year, s.dt.month, s.dt.day), "<= 1.5")

    frame = pl.DataFrame({"paid": days})
    p = pl.col("paid").persian
    polars_repeat = 4 * args.repeat  # a few milliseconds a run, where a shared machine's load shows most
    case("pl.col(d).persian.date()", lambda: frame.select(p.date()),
         "dt.year(), dt.month(), dt.day()",
         lambda: frame.select(pl.col("paid").dt.year(), pl.col("paid").dt.month().alias("m"),
                              pl.col("paid").dt.day().alias("d")), "<= 1.5", polars_repeat)
    case("persian.year(), .month(), .day()",
         lambda: frame.select(p.year(), p.month().alias("m"), p.day().alias("d")),
         "dt.year(), dt.month(), dt.day()",
         lambda: frame.select(pl.col("paid").dt.year(), pl.col("paid").dt.month().alias("m"),
                              pl.col("paid").dt.day().alias("d")), "<= 1.5", polars_repeat)

    # DuckDB: the native extension (persiandate.duckdb.connect()), then the Python functions that
    # register() creates where unsigned extensions are not allowed.
    paid = pd.DataFrame({"d": days, "amount": np.arange(args.size) % 1000})
    for con, name, bound in ((persiandate.duckdb.connect(), "", "<= 3"),
                             (persiandate.duckdb.register(duckdb.connect()), " (Python functions)", "")):
        con.register("paid_frame", paid)
        con.execute("CREATE TABLE paid AS SELECT CAST(d AS DATE) AS d, amount FROM paid_frame")
        case(f"GROUP BY persian_trunc('month', d){name}",
             lambda con=con: con.execute("SELECT persian_trunc('month', d) m, sum(amount) FROM paid GROUP BY m").fetchall(),
             "GROUP BY date_trunc('month', d)",
             lambda con=con: con.execute("SELECT date_trunc('month', d) m, sum(amount) FROM paid GROUP BY m").fetchall(),
             bound)

    if not args.skip_dask:
        dask_cases(args, case)

    print(f"{platform.python_implementation()} {platform.python_version()}, numpy {np.__version__}, "
          f"pandas {pd.__version__}, polars {pl.__version__} (a pool of {pl.thread_pool_size()} threads), "
          f"duckdb {duckdb.__version__}")
    print("\n| case | time | baseline | baseline time | ratio | bound |")
    print("| --- | ---: | --- | ---: | ---: | --- |")
    for name, took, base_name, base, ratio, bound in rows:
        print(f"| `{name}` | {took * 1e3:.1f} ms | `{base_name}` | {base * 1e3:.1f} ms | {ratio:.2f} | {bound} |")


def dask_cases(args, case):
    import time

    import dask
    import dask.dataframe as dd
    import distributed

    import persiandate.dask  # noqa: F401  registers the accessors on Dask

    size, count = args.partition_size, args.partitions
    whole = pd.concat([partition(n, size) for n in range(count)], ignore_index=True)
    parts = [whole.iloc[n * size:(n + 1) * size] for n in range(count)]
    clusters = {}
    held = []  # the last result's key, forgotten by the scheduler before the next run starts

    def forget():
        """Waits until the scheduler forgot the last result, which a next run would reuse."""
        if not held:
            return
        key = held.pop()
        while any(client.run_on_scheduler(lambda dask_scheduler: key in dask_scheduler.tasks)
                  for _, client, _ in clusters.values()):
            time.sleep(0.01)

    try:
        for workers, name in ((1, "glibc's"), (1, 1), (4, 4)):
            # Dask's defaults but for the memory limit: 6 GiB a worker holds its 40 million days.
            # Dask starts its workers with MALLOC_TRIM_THRESHOLD_ set, which turns glibc's sliding
            # mmap threshold off: every array of more than 128 KiB is new pages from the kernel,
            # zeroed, which costs pandas' loops about 1.4 x. The first cluster's workers keep
            # glibc's own settings, to show that cost: first, as Dask leaves the variable in this
            # process's environment, where every later worker would find it.
            environ = {"MALLOC_TRIM_THRESHOLD_": None} if name == "glibc's" else {}
            with dask.config.set({f"distributed.nanny.pre-spawn-environ.{k}": v for k, v in environ.items()}):
                cluster = distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                                   host="127.0.0.1", dashboard_address="127.0.0.1:0",
                                                   memory_limit="6GiB")
            client = distributed.Client(cluster)
            ddf = dd.from_map(partition, range(count), [size] * count)
            ddf = client.persist(ddf)
            distributed.wait(ddf)
            clusters[name] = (cluster, client, ddf)

        def run(workers, grouping=by_persian_month, **dask):
            _, client, ddf = clusters[workers]

            def call():
                future = client.compute(grouping(ddf.paid, ddf.amount, **dask))
                future.result()
                held.append(future.key)
            return call

        def in_worker(*parts):
            start = time.perf_counter()
            pandas_loop(*parts)
            return time.perf_counter() - start

        def loop_in_worker():
            _, client, ddf = clusters[1]
            return client.submit(in_worker, *client.futures_of(ddf), pure=False).result()

        repeat = max(3, args.repeat // 2)
        # A total by Persian month has a few thousand groups: split_out=1 says so to Dask, whose
        # default for two keys is a shuffle into ceil(partitions / 10) parts.
        case(f"Dask, 4 workers, {count} x {size:,} days", run(4, split_out=1), "Dask, 1 worker",
             run(1, split_out=1), "<= 0.4 (4 workers >= 2.5 x faster)", repeat, forget)
        case("Dask, 1 worker", run(1, split_out=1), "pandas, one frame",
             lambda: by_persian_month_pandas(whole.paid, whole.amount), "<= 1.5", repeat,
             forget)
        case("Dask, 1 worker: dt.year, dt.month", run(1, by_month, split_out=1), "pandas: dt.year, dt.month",
             lambda: by_month(whole.paid, whole.amount), "none: Dask's own cost", repeat,
             forget)
        case("Dask, 1 worker of glibc's malloc settings", run("glibc's", split_out=1), "pandas, one frame",
             lambda: by_persian_month_pandas(whole.paid, whole.amount), "none: Dask's MALLOC_TRIM_THRESHOLD_",
             repeat, forget)
        case(f"pandas loop over the {count} partitions in the worker",
             Inside(loop_in_worker),  # timed inside the worker
             "the same loop in this process", lambda: pandas_loop(*parts), "none: the worker process's",
             repeat)
        case("Dask, 1 worker, Dask's default split_out", run(1), "Dask, 1 worker", run(1, split_out=1),
             "none: Dask's shuffle", repeat, forget)
        # The same totals both ways.
        expected = by_persian_month(whole.paid, whole.amount).sort_index()
        for got in (by_persian_month_pandas(whole.paid, whole.amount), pandas_loop(*parts),
                    clusters[4][1].compute(by_persian_month(clusters[4][2].paid, clusters[4][2].amount,
                                                            split_out=1)).result()):
            got = got.sort_index()
            assert got.index.tolist() == expected.index.tolist()
            assert got.astype("int64").tolist() == expected.astype("int64").tolist()
    finally:
        for cluster, client, _ in clusters.values():
            client.close()
            cluster.close()


if __name__ == "__main__":
    main()
