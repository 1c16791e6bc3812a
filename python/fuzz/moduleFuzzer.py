# SPDX-License-Identifier: MIT
"""An atheris fuzz target over the persiandate package's public functions.

    python moduleFuzzer.py -max_total_time=30 [corpus folder]

Each input's bytes choose a function and build its arguments: a numpy datetime64 array (any
unit and multiplier, any shape, any int64 counts, NaT), a list of date objects, None, NaN and
text, a pandas Series (of the units pandas holds, zoned or not), a pyarrow array of timestamps
or dates, integer columns for from_persian and from_hijri, texts and patterns. The property:
no crash, and every call either answers or raises TypeError or ValueError; an answer is checked
where it can be (what to_persian gives, from_persian takes back to the same day; what format
writes with "%Y/%m/%d", parse reads back). Run by .ci/run for a bounded time in the current
test environment (python/environments/), where atheris is installed.
"""

import datetime
import sys
import warnings

import atheris

with atheris.instrument_imports(include=["persiandate"]):
    import persiandate

import numpy as np

try:
    import pandas as pd
except ImportError:  # pragma: no cover
    pd = None
try:
    import pyarrow as pa
except ImportError:  # pragma: no cover
    pa = None

UNITS = ["D", "h", "m", "s", "ms", "us", "ns", "ps", "fs", "as", "W", "M", "Y", "generic"]
RULES = ["observed", "arithmetic", "Observed", ""]
PATTERNS = ["%Y/%m/%d", "%A %-d %B %Y", "%j %U %u", "%H:%M", "%Q", "%", "%%", ""]
WORDS = ["day", "week", "month", "quarter", "year", "Month", "fortnight"]
NAT = np.iinfo(np.int64).min
EDGES = [0, 1, -1, NAT, NAT + 1, 2**63 - 1, 10**12, -(10**12), 10**15, 719162, -719162, 2932896]


def counts(fdp, n):
    """n int64 values, from the edges or arbitrary."""
    out = []
    for _ in range(n):
        if fdp.ConsumeBool():
            out.append(EDGES[fdp.ConsumeIntInRange(0, len(EDGES) - 1)])
        else:
            out.append(fdp.ConsumeIntInRange(-(2**63), 2**63 - 1))
    return np.array(out, dtype=np.int64)


def datetime64(fdp):
    unit = UNITS[fdp.ConsumeIntInRange(0, len(UNITS) - 1)]
    multiplier = fdp.ConsumeIntInRange(1, 3) if unit != "generic" else 1
    n = fdp.ConsumeIntInRange(0, 6)
    dtype = "datetime64" if unit == "generic" else f"datetime64[{multiplier}{unit}]"
    values = counts(fdp, n).view(dtype)
    if n == 6 and fdp.ConsumeBool():
        values = values.reshape(2, 3)
    if n and fdp.ConsumeBool():
        values = values[::-1]  # not contiguous
    return values


def objects(fdp):
    items = []
    for _ in range(fdp.ConsumeIntInRange(0, 5)):
        kind = fdp.ConsumeIntInRange(0, 6)
        if kind == 0:
            items.append(None)
        elif kind == 1:
            items.append(float("nan"))
        elif kind == 2:
            items.append(datetime.date.fromordinal(fdp.ConsumeIntInRange(1, 3652059)))
        elif kind == 3:
            items.append(datetime.datetime.fromordinal(fdp.ConsumeIntInRange(1, 3652059)))
        elif kind == 4:
            items.append(fdp.ConsumeUnicodeNoSurrogates(12))
        elif kind == 5:
            items.append(fdp.ConsumeIntInRange(-5, 5))
        else:
            items.append(persiandate.Date(1403, 12, 30))
    return items


def series(fdp):
    unit = ["s", "ms", "us", "ns"][fdp.ConsumeIntInRange(0, 3)]
    values = counts(fdp, fdp.ConsumeIntInRange(0, 5)).view(f"datetime64[{unit}]")
    try:
        s = pd.Series(values)
    except (TypeError, ValueError):  # pandas 1.5 takes nanoseconds only
        return pd.Series(values.astype("datetime64[ns]", casting="unsafe"))
    if fdp.ConsumeBool():
        s = s.dt.tz_localize("UTC").dt.tz_convert("Asia/Tehran")
    return s


def arrow(fdp):
    n = fdp.ConsumeIntInRange(0, 5)
    raw = counts(fdp, n)
    mask = np.array([fdp.ConsumeBool() for _ in range(n)], dtype=bool)
    kind = fdp.ConsumeIntInRange(0, 2)
    if kind == 0:
        return pa.array(raw.astype(np.int32), type=pa.date32(), mask=mask)
    unit = ["s", "ms", "us", "ns"][fdp.ConsumeIntInRange(0, 3)]
    tz = "Asia/Tehran" if kind == 2 else None
    return pa.array(raw, type=pa.timestamp(unit, tz), mask=mask)


def dates(fdp):
    """Something to_persian takes, or something near it."""
    kind = fdp.ConsumeIntInRange(0, 3)
    if kind == 1:
        return objects(fdp)
    if kind == 2 and pd is not None:
        return series(fdp)
    if kind == 3 and pa is not None:
        return arrow(fdp)
    return datetime64(fdp)


def check_round_trips(values, rule):
    """A day that to_persian answers, from_persian takes back; format writes, parse reads."""
    if not (isinstance(values, np.ndarray) and values.dtype == "datetime64[D]"):
        return
    years, months, days = persiandate.to_persian(values, rule=rule, errors="coerce")
    known = months.ravel() != 0
    if not known.any():
        return
    flat = values.ravel()[known]
    back = persiandate.from_persian(years.ravel()[known], months.ravel()[known], days.ravel()[known], rule=rule)
    assert (back == flat).all(), (flat, back)
    texts = persiandate.format(flat, "%Y/%m/%d", rule=rule)
    assert (persiandate.parse(texts, rule=rule) == flat).all(), texts


def one_call(fdp):
    choice = fdp.ConsumeIntInRange(0, 11)
    rule = RULES[fdp.ConsumeIntInRange(0, len(RULES) - 1)]
    errors = "coerce" if fdp.ConsumeBool() else "raise"
    if choice == 0:
        persiandate.to_persian(dates(fdp), rule=rule, errors=errors)
    elif choice == 1:
        persiandate.format(dates(fdp), PATTERNS[fdp.ConsumeIntInRange(0, len(PATTERNS) - 1)], rule=rule, errors=errors)
    elif choice == 2:
        texts = [fdp.ConsumeUnicodeNoSurrogates(16) if fdp.ConsumeBool() else None for _ in range(fdp.ConsumeIntInRange(0, 4))]
        pattern = fdp.ConsumeUnicodeNoSurrogates(8) if fdp.ConsumeBool() else None
        persiandate.parse(texts, rule=rule, errors=errors, pattern=pattern)
    elif choice == 3:
        n = fdp.ConsumeIntInRange(0, 4)
        parts = [counts(fdp, n) if fdp.ConsumeBool() else counts(fdp, n) % 40 for _ in range(3)]
        persiandate.from_persian(*parts, rule=rule, errors=errors)
    elif choice == 4:
        persiandate.is_day_off(dates(fdp))
    elif choice == 5:
        persiandate.to_hijri(dates(fdp), errors=errors)
    elif choice == 6:
        persiandate.working_days(dates(fdp), dates(fdp))
    elif choice == 7:
        text = fdp.ConsumeUnicodeNoSurrogates(24)
        persiandate.Date.parse(text)
    elif choice == 8:
        y, m, d = (fdp.ConsumeIntInRange(-(2**40), 2**40) for _ in range(3))
        date = persiandate.Date(y, m, d) if fdp.ConsumeBool() else persiandate.ArithmeticDate(y, m, d)
        date.format(fdp.ConsumeUnicodeNoSurrogates(12))
    elif choice == 9 and pd is not None:
        values = series(fdp)
        accessor = values.persian(rule) if rule else values.persian
        accessor.trunc(WORDS[fdp.ConsumeIntInRange(0, len(WORDS) - 1)], errors=errors)
    elif choice == 10:
        persiandate.holidays(fdp.ConsumeIntInRange(-(2**31), 2**31))
    else:
        values = counts(fdp, fdp.ConsumeIntInRange(0, 6)).view("datetime64[D]")
        check_round_trips(values, rule if rule in ("observed", "arithmetic") else "observed")


def TestOneInput(data):
    fdp = atheris.FuzzedDataProvider(data)
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # pandas' and numpy's own warnings are no fault here
            one_call(fdp)
    except (TypeError, ValueError):
        pass


def main():
    atheris.Setup(sys.argv, TestOneInput)
    atheris.Fuzz()


if __name__ == "__main__":
    main()
