# SPDX-License-Identifier: MIT
"""The column loops on several threads (threads > 1, as the Polars namespace asks): the same
answers, missing values and first bad position as on one, at once from several Python threads
and in a forked child."""

import os
import subprocess
import sys
import textwrap

import numpy as np
import pytest

from persiandate import _core

NAT = np.iinfo(np.int64).min
FIELDS = ["year", "month", "day", "weekday", "day_of_year", "week"]
THREADS = [2, 3, 7, 64]  # 64 threads for a column of 9 pieces: as many pieces as there are


@pytest.fixture(scope="module")
def shuffled(library_days):
    """Every day 1900-2100 eight times over in a random order (long enough for nine pieces of
    65,536 days), with NaT at every 1000th place: (int64 day counts, the days' positions in
    library_days, where NaT is)."""
    rng = np.random.default_rng(1404)
    where = rng.permutation(np.tile(np.arange(len(library_days["day"])), 8))
    counts = library_days["day"][where].copy()
    nat = np.zeros(len(counts), dtype=bool)
    nat[::1000] = True
    counts[nat] = NAT
    return counts, where, nat


@pytest.mark.parametrize("rule", ["observed", "arithmetic"])
def test_fields_on_threads_are_the_library_s_and_one_thread_s(library_days, shuffled, rule):
    counts, where, nat = shuffled
    one, bad = _core._fields(counts, "D", 1, rule, False, FIELDS)
    assert bad == _core.NO_BAD_VALUE
    for threads in THREADS:
        many, bad = _core._fields(counts, "D", 1, rule, False, FIELDS, threads=threads)
        assert bad == _core.NO_BAD_VALUE
        for a, b in zip(one, many):
            np.testing.assert_array_equal(a, b)
        # year, month and day alone (their own loop), in any order, are the C++ library's.
        (days, years, months), _ = _core._fields(counts, "D", 1, rule, False, ["day", "year", "month"],
                                                 threads=threads)
        for got, want in zip((years, months, days), library_days[rule]):
            np.testing.assert_array_equal(got[~nat], want[where][~nat])
            assert (got[nat] == 0).all()


def test_trunc_and_flags_on_threads_are_one_thread_s(shuffled):
    counts = shuffled[0]
    for period in ("day", "week", "month", "quarter", "year"):
        one = _core._trunc(counts, "D", 1, period, "observed", False)
        for threads in THREADS:
            many = _core._trunc(counts, "D", 1, period, "observed", False, threads=threads)
            np.testing.assert_array_equal(one[0], many[0])
            assert one[1] == many[1] == _core.NO_BAD_VALUE
    for kind in ("holiday", "day_off"):
        one = _core._holiday_flags(counts, "D", 1, kind)
        for threads in THREADS:
            for a, b in zip(one, _core._holiday_flags(counts, "D", 1, kind, threads=threads)):
                np.testing.assert_array_equal(a, b)


def test_the_first_bad_day_is_the_lowest_on_any_threads(shuffled):
    counts = shuffled[0].copy()
    # Days beyond the observed years (to 3177, which ends in 3799) in several pieces, the later
    # ones in pieces that may finish first.
    far = 700_000  # 3886-07-15
    for position in (500_000, 140_000, 580_000, 131_073, 131_074):
        counts[position] = far
    for threads in [1] + THREADS:
        _, bad = _core._fields(counts, "D", 1, "observed", False, ["year"], threads=threads)
        assert bad == 131_073, threads
        _, bad = _core._trunc(counts, "D", 1, "month", "observed", False, threads=threads)
        assert bad == 131_073, threads
    # Coerced, those days are missing (0, NaT) and the rest as on one thread.
    one, _ = _core._fields(counts, "D", 1, "observed", True, ["year", "week"])
    for threads in THREADS:
        many, bad = _core._fields(counts, "D", 1, "observed", True, ["year", "week"], threads=threads)
        assert bad == _core.NO_BAD_VALUE
        for a, b in zip(one, many):
            np.testing.assert_array_equal(a, b)
        assert many[0][131_073] == many[0][580_000] == 0
        first, _ = _core._trunc(counts, "D", 1, "year", "observed", True, threads=threads)
        assert first[500_000] == NAT and first[1] != NAT


def test_int32_days_with_a_validity_bitmap_read_in_place(shuffled):
    counts, _, nat = shuffled
    days = np.where(nat, 12345, counts).astype(np.int32)  # a null's count is anything
    bits = np.packbits(np.concatenate([[True] * 5, ~nat]), bitorder="little")  # from bit 5
    one, _ = _core._fields(counts, "D", 1, "observed", False, FIELDS)
    for threads in [1] + THREADS:
        many, bad = _core._fields(days, "D", 1, "observed", False, FIELDS, threads=threads, valid=bits,
                                  valid_offset=5)
        assert bad == _core.NO_BAD_VALUE
        for a, b in zip(one, many):
            np.testing.assert_array_equal(a, b)
    # Without a bitmap, int32 days are read as they are (each its own day), weeks as weeks.
    plain = counts[~nat]
    for unit, multiplier in (("D", 1), ("D", 2), ("W", 1), ("h", 24)):
        one, _ = _core._fields(plain, unit, multiplier, "observed", True, FIELDS)
        many, _ = _core._fields(plain.astype(np.int32), unit, multiplier, "observed", True, FIELDS, threads=3)
        for a, b in zip(one, many):
            np.testing.assert_array_equal(a, b)
    with pytest.raises(ValueError, match="shorter"):
        _core._fields(days, "D", 1, "observed", False, ["year"], valid=bits[:-2], valid_offset=5)


def test_arrow_nulls_slices_and_the_error_s_position_on_threads(shuffled):
    pa = pytest.importorskip("pyarrow")
    from persiandate import _arrow

    counts, _, nat = shuffled
    dates = pa.array(np.where(nat, 0, counts).astype(np.int32), type=pa.date32(), mask=nat)
    for values in (dates, dates.slice(3), pa.chunked_array([dates.slice(0, 70_000), dates.slice(70_000)])):
        expected = _arrow.fields(values, ["year", "weekday"])
        for threads in THREADS:
            got = _arrow.fields(values, ["year", "weekday"], threads=threads)
            assert [g.equals(e) for g, e in zip(got, expected)] == [True, True]
            assert got[0].null_count == values.null_count
            assert _arrow.trunc(values, "month", threads=threads).equals(_arrow.trunc(values, "month"))
            assert _arrow.flags(values, "day_off", threads=threads).equals(_arrow.flags(values, "day_off"))
    beyond = counts.copy()
    beyond[[400_000, 200_000]] = 700_000
    with pytest.raises(ValueError, match=r"values\[200000\] is .*date\(3886, 7, 15\)"):
        _arrow.fields(pa.array(beyond.astype("datetime64[D]")), ["month"], threads=7)


def test_polars_expressions_on_the_pool_keep_nulls(shuffled):
    pl = pytest.importorskip("polars")
    import persiandate.polars  # noqa: F401

    counts, _, nat = shuffled
    frame = pl.DataFrame({"paid": pl.Series(np.where(nat, 0, counts).astype("datetime64[D]"))
                          .scatter(np.flatnonzero(nat), None)})
    p = pl.col("paid").persian
    result = frame.select(p.year(), p.month().alias("m"), p.day().alias("d"), p.date().alias("date"))
    (years, months, days), _ = _core._fields(counts, "D", 1, "observed", False, ["year", "month", "day"])
    for column, want in zip(["paid", "m", "d"], (years, months, days)):
        assert result[column].null_count() == nat.sum()
        np.testing.assert_array_equal(result[column].fill_null(0).to_numpy(), want)
    np.testing.assert_array_equal(result["date"].struct.field("day").fill_null(0).to_numpy(), days)


def test_threaded_loops_at_once_and_in_a_forked_child():
    # Several Python threads share the module's workers; a child forked after the workers exist
    # has none of them, and makes its own instead of waiting for them.
    code = """
        import multiprocessing, threading, numpy as np
        from persiandate import _core
        days = np.random.default_rng(1).integers(-25567, 47482, size=600_000)
        one = _core._fields(days, "D", 1, "observed", False, ["year", "week"])[0]
        same = []
        def work():
            for _ in range(5):
                many = _core._fields(days, "D", 1, "observed", False, ["year", "week"], threads=6)[0]
                same.append(all((a == b).all() for a, b in zip(one, many)))
        threads = [threading.Thread(target=work) for _ in range(4)]
        for t in threads: t.start()
        for t in threads: t.join()
        assert same == [True] * 20, same
        def child(queue):
            many = _core._fields(days, "D", 1, "observed", False, ["year", "week"], threads=6)[0]
            queue.put(all((a == b).all() for a, b in zip(one, many)))
        context = multiprocessing.get_context("fork")
        queue = context.Queue()
        process = context.Process(target=child, args=(queue,))
        process.start()
        assert queue.get(timeout=60) is True
        process.join(60)
        assert process.exitcode == 0
        print("ok")
    """
    result = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                            env=dict(os.environ), timeout=300)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "ok"


@pytest.mark.parametrize("dtype", [np.int32, np.int64])
def test_counts_at_unaligned_addresses_are_read_as_aligned_ones(shuffled, dtype):
    # Counts one byte past an aligned address (np.frombuffer at an odd offset, as an Arrow buffer
    # may lie) are read through an aligned copy: reading an int32 or int64 there in place is
    # undefined (UBSan's misaligned load), whatever x86 does with it.
    counts = shuffled[0][:300_000]
    counts = np.where(counts == NAT, 0, counts).astype(dtype)
    raw = np.zeros(counts.nbytes + 1, dtype=np.uint8)
    raw[1:] = counts.view(np.uint8)
    unaligned = np.frombuffer(raw.data, dtype=dtype, offset=1, count=len(counts))
    assert not unaligned.flags.aligned and unaligned.flags.c_contiguous
    np.testing.assert_array_equal(unaligned, counts)
    for threads in (1, 3):
        for a, b in zip(_core._fields(counts, "D", 1, "observed", False, FIELDS, threads=threads)[0],
                        _core._fields(unaligned, "D", 1, "observed", False, FIELDS, threads=threads)[0]):
            np.testing.assert_array_equal(a, b)
        for got, want in zip(_core._trunc(unaligned, "D", 1, "month", "observed", False, threads=threads),
                             _core._trunc(counts, "D", 1, "month", "observed", False, threads=threads)):
            np.testing.assert_array_equal(got, want)
        for got, want in zip(_core._holiday_flags(unaligned, "D", 1, "day_off", threads=threads),
                             _core._holiday_flags(counts, "D", 1, "day_off", threads=threads)):
            np.testing.assert_array_equal(got, want)
    np.testing.assert_array_equal(_core._days(unaligned, "D", 1), _core._days(counts, "D", 1))
