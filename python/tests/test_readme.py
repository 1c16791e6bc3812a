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
    df, pd, persiandate, datetime = (names[n] for n in ("df", "pd", "persiandate", "datetime"))
    totals = df.groupby(df.paid.persian.trunc("month")).amount.sum()
    assert totals.tolist() == [40, 90]
    # What the comments say the lines give.
    assert persiandate.Date(1404, 1, 11).to_hijri() == persiandate.HijriDate(1446, 10, 1)
    assert persiandate.is_day_off(datetime.date(2025, 3, 31)) is True
    assert persiandate.working_days(datetime.date(2025, 3, 21), datetime.date(2025, 4, 5)) == 6
    by_two = df.groupby([df.paid.persian.year, df.paid.persian.month]).amount.sum()
    assert list(by_two.index.names) == ["persian_year", "persian_month"]
    texts = df.paid.persian.strftime("%Y/%m/%d")
    assert texts[:4].tolist() == ["1403/12/01", "1403/12/30", "1404/01/01", "1404/01/31"] and pd.isna(texts[4])
    assert df.paid.persian.is_day_off.tolist() == [False, True, True, False, pd.NA]
    assert list(persiandate.holidays(1404).columns) == ["day", "persian_date", "name", "name_fa", "kind", "source"]
