# SPDX-License-Identifier: MIT
"""The README's Polars, DuckDB and Dask examples run as written and give what they say."""

import csv
import datetime
import os
import re
import shutil
import subprocess
import sys

import pytest


def blocks(source_dir, heading: str) -> list[str]:
    """The python blocks of a README section, up to the next heading of its level or above."""
    readme = (source_dir / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index(heading):]
    section = section[:re.search(r"\n#{2,3} ", section[len(heading):]).start() + len(heading)]
    return re.findall(r"```python\n(.*?)```", section, re.S)


def run(block: str) -> dict:
    names: dict = {}
    exec(compile(block, "README.md", "exec"), names)
    return names


def test_polars_and_duckdb_example(source_dir):
    pytest.importorskip("polars")
    pytest.importorskip("duckdb")
    names = run(blocks(source_dir, "### Polars, DuckDB and Dask")[0])
    assert names["days"]["paid"].to_list() == ["1403/12/30", "1404/01/01", None]
    assert names["days"]["off"].to_list() == [True, True, None]
    assert sorted(names["by_month"].rows(), key=lambda r: (r[0] is None, r[0] or datetime.date.min)) == [
        (datetime.date(2025, 2, 19), 30), (datetime.date(2025, 3, 21), 40), (None, 60)]
    assert names["first"] == ("1403/12/30", 7)
    assert names["arithmetic"] == ("1404/1/1",)
    import persiandate.duckdb

    assert persiandate.duckdb._native_loaded(names["con"])
    assert not persiandate.duckdb._native_loaded(names["python_functions"])
    assert names["python_functions"].execute("SELECT persian_date(DATE '2025-03-20')").fetchone() == ("1403/12/30",)
    assert names["totals"] == [(datetime.date(2025, 2, 19), 30), (datetime.date(2025, 3, 21), 40), (None, 60)]


def test_dask_example(source_dir):
    pytest.importorskip("dask.dataframe")
    names = run(blocks(source_dir, "### Polars, DuckDB and Dask")[1])
    monthly = names["monthly"].sort_index()
    assert [d.date() for d in monthly.index] == [datetime.date(2025, 2, 19), datetime.date(2025, 3, 21)]
    assert monthly.tolist() == [40, 90]
    assert names["years"].tolist() == [1403, 1403, 1404, 1404]
    assert str(names["years"].dtype) == "Int32"
    by_two = names["by_two"].sort_index()
    assert list(by_two.index.names) == ["persian_year", "persian_month"]
    assert by_two.index.tolist() == [(1403, 12), (1404, 1)] and by_two.tolist() == [40, 90]


def duckdb_sql_example(source_dir):
    """The README's SQL that loads the extension, with the package's file for the build's, and
    the row it says."""
    import persiandate.duckdb

    readme = (source_dir / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("### Polars, DuckDB and Dask"):]
    (block,) = re.findall(r"```sql\n(.*?)```", section[:section.index("\n## ")], re.S)
    load, select, said = block.strip().splitlines()
    path = persiandate.duckdb.extension_path().replace("'", "''")
    return load.replace("build/duckdb/persiandate.duckdb_extension", path), select, said.removeprefix("-- ").split(" | ")


def test_duckdb_sql_example(source_dir):
    duckdb = pytest.importorskip("duckdb")
    load, select, said = duckdb_sql_example(source_dir)
    con = duckdb.connect(config={"allow_unsigned_extensions": True})
    con.execute(load)
    row = con.execute(select).fetchone()
    assert [str(v).lower() if isinstance(v, bool) else v for v in row] == said


def test_duckdb_sql_example_in_the_cli_of_another_release(source_dir):
    """DuckDB's own program, of another release than the Python package's (the current
    environment has both), loads the extension with -unsigned and refuses it without."""
    duckdb = pytest.importorskip("duckdb")
    cli = shutil.which("duckdb", path=os.path.dirname(sys.executable))
    if cli is None:
        pytest.skip("no DuckDB command-line program beside this Python")
    release = subprocess.run([cli, "--version"], capture_output=True, text=True, check=True).stdout.split()[0]
    assert release != "v" + duckdb.__version__
    load, select, said = duckdb_sql_example(source_dir)
    run = subprocess.run([cli, "-unsigned", "-csv", "-noheader", "-c", f"{load} {select}"],
                         capture_output=True, text=True, check=True)
    assert next(csv.reader(run.stdout.splitlines())) == said
    refused = subprocess.run([cli, "-c", load], capture_output=True, text=True)
    assert refused.returncode != 0 and "unsigned extensions are disabled" in refused.stdout + refused.stderr
