# SPDX-License-Identifier: MIT
"""Shared pieces of the persiandate tests: the install marker and the library's own answers."""

import os
import subprocess
from pathlib import Path

import numpy as np
import pytest


def pytest_configure(config):
    config.addinivalue_line("markers", "install: builds and installs the package with pip (slow)")
    # A warning (FutureWarning, DeprecationWarning, pandas' copy warnings) fails the test.
    config.addinivalue_line("filterwarnings", "error")
    # Save two of Dask's distributed, whose clusters in suites run side by side (ctest -j) meet
    # on its dashboard's port and leave a socket to the collector: neither is the module's.
    config.addinivalue_line("filterwarnings", r"ignore:Port \d+ is already in use:UserWarning")
    config.addinivalue_line("filterwarnings",
                            "ignore:Exception ignored in. <socket.socket:pytest.PytestUnraisableExceptionWarning")
    environment = os.environ.get("PERSIANDATE_ENVIRONMENT")
    if environment:
        # Run in one of the test environments: the package must be the one installed there.
        import persiandate

        where = Path(persiandate.__file__).resolve()
        if not where.is_relative_to(Path(environment).resolve()):
            raise pytest.UsageError(f"persiandate comes from {where}, not from {environment}")


@pytest.fixture(scope="session")
def library_days():
    """The C++ library's answers for every day 1900-01-01..2100-12-31 (tests/libraryDays.cpp).

    A dict of numpy arrays: day (int64 days from 1970-01-01), observed and arithmetic (three
    int32 arrays each), text (the observed date by "%A %-d %B %Y %j", Persian digits), holiday
    and day_off (1, 0, -1 where not known) and hijri (three int32 arrays, 0 outside the table).
    """
    program = os.environ.get("PERSIANDATE_LIBRARY_DAYS")
    if not program:
        pytest.fail("PERSIANDATE_LIBRARY_DAYS names no program: run the tests through ctest")
    lines = subprocess.run([program], check=True, capture_output=True).stdout.decode().splitlines()
    fields = [line.split("\t") for line in lines]
    numbers = np.array([f[:7] for f in fields], dtype=np.int64)
    return {
        "day": numbers[:, 0],
        "observed": tuple(numbers[:, i].astype(np.int32) for i in (1, 2, 3)),
        "arithmetic": tuple(numbers[:, i].astype(np.int32) for i in (4, 5, 6)),
        "text": [f[7] for f in fields],
        "holiday": np.array([f[8] for f in fields], dtype=np.int8),
        "day_off": np.array([f[9] for f in fields], dtype=np.int8),
        "hijri": tuple(np.array([f[i] for f in fields], dtype=np.int32) for i in (10, 11, 12)),
    }


@pytest.fixture(scope="session")
def engine_days():
    """The day-level engine's facts of every day 1900-2100 in each rule (persiandate_engine_days):
    {rule: {column: int64 array}} with the columns of its CSV header."""
    program = os.environ.get("PERSIANDATE_ENGINE_DAYS")
    if not program:
        pytest.fail("PERSIANDATE_ENGINE_DAYS names no program: run the tests through ctest")
    facts = {}
    for rule in ("observed", "arithmetic"):
        text = subprocess.run([program, "--from", "1900", "--to", "2100", "--rule", rule], check=True,
                              capture_output=True, text=True).stdout
        header, *rows = text.splitlines()
        table = np.array([row.split(",") for row in rows], dtype=np.int64)
        facts[rule] = {name: table[:, i] for i, name in enumerate(header.split(","))}
    return facts


@pytest.fixture(scope="session")
def source_dir() -> Path:
    """The project's root."""
    return Path(__file__).resolve().parents[2]
