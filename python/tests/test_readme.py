# SPDX-License-Identifier: MIT
"""The README's Python example runs as written, and says what it gives."""

import re


def test_readme_example_runs(source_dir):
    readme = (source_dir / "README.md").read_text(encoding="utf-8")
    section = readme[readme.index("## Python and pandas"):]
    block = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    names = {}
    exec(compile(block, "README.md", "exec"), names)
    assert str(names["d"]) == "1403/12/30"
    totals = names["df"].groupby(names["df"].paid.persian.trunc("month")).amount.sum()
    assert totals.tolist() == [40, 90]
