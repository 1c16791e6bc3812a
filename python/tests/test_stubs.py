# SPDX-License-Identifier: MIT
"""The type stubs and the docstrings say what the module has: every name of the stubs exists,
every public name of the module is in the stubs, and the docstrings list the engine's pattern
conversions, no more and no fewer."""

import ast
import re
from pathlib import Path

import pandas as pd
import pytest

import persiandate
from persiandate import _accessor

STUBS = Path(persiandate.__file__).with_name("__init__.pyi")


def stub_names(path: Path) -> dict:
    """{top-level name: set of member names (for a class) or None}."""
    names = {}
    for node in ast.parse(path.read_text(encoding="utf-8")).body:
        if isinstance(node, ast.ClassDef):
            names[node.name] = {n.name for n in node.body if isinstance(n, ast.FunctionDef)}
        elif isinstance(node, ast.FunctionDef):
            names[node.name] = None
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = None
    return names


def test_stubs_match_the_module():
    stubs = stub_names(STUBS)
    for name in persiandate.__all__ + ["CONVERSIONS"]:
        assert name in stubs, name
    for cls, stub in ((persiandate.Date, "_PersianDay"), (persiandate.ArithmeticDate, "_PersianDay"),
                      (persiandate.HijriDate, "HijriDate")):
        members = stubs[stub] | stubs["_Day"]
        for member in members:
            assert hasattr(cls, member), (cls, member)
        public = {m for m in dir(cls) if not m.startswith("_")} - {"rule"}
        assert public <= members, public - members
    accessors = stub_names(STUBS.with_name("_accessor.pyi"))
    for cls in (_accessor.PersianAccessor, _accessor.HijriAccessor):
        members = accessors[cls.__name__] | accessors["_Accessor"]
        public = {m for m in dir(cls) if not m.startswith("_")}
        assert public == members - {"__init__", "__call__"}, (cls, public ^ members)


def listed(doc: str) -> list:
    """The conversions a docstring lists, one a line: '    %Y   the year ...'."""
    return re.findall(r"^\s+(%-?.)\s", doc, re.M)


@pytest.mark.parametrize(
    "doc, rows",
    [
        (persiandate.Date.format.__doc__, [c for c in persiandate.CONVERSIONS if not c[3]]),
        (persiandate.ArithmeticDate.format.__doc__, [c for c in persiandate.CONVERSIONS if not c[3]]),
        (persiandate.Date.parse.__doc__, [c for c in persiandate.CONVERSIONS if c[2]]),
        (persiandate.format.__doc__, persiandate.CONVERSIONS),
        (persiandate.parse.__doc__, [c for c in persiandate.CONVERSIONS if c[2]]),
    ],
    ids=["Date.format", "ArithmeticDate.format", "Date.parse", "format", "parse"],
)
def test_docstrings_list_the_engines_conversions(doc, rows):
    assert listed(doc) == [c[0] for c in rows]
    for sequence, meaning, *_ in rows:
        assert meaning in doc


def test_the_table_holds_what_the_writer_writes():
    # The table is the engine's: each conversion it lists is written, and nothing else is.
    sequences = {c[0] for c in persiandate.CONVERSIONS}
    assert {"%Y", "%m", "%d", "%B", "%A", "%H", "%%"} <= sequences
    stamps = pd.Series(pd.to_datetime(["2025-03-20 13:05:09"]))
    for sequence in sequences:
        assert persiandate.format(stamps, sequence)[0], sequence
    with pytest.raises(ValueError):
        persiandate.format(stamps, "%Q")
