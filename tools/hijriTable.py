#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Generates the tables of the lunar Hijri calendar as Iran observes it, and of Iran's holidays.

Reads, from data/:
  - iran-lunar-hijri-month-starts.txt: the first day of every month from 1265/1, as the record
    (newspapers, gazettes, the calendar centre) and then the published official calendar give it;
  - iran-lunar-hijri-predicted.txt: the predicted first days after the record, to 1501/1 (so that
    the length of 1500/12 is known);
  - iran-official-holidays.txt: the official holidays, solar and lunar.

Checks them: the months run on one by one from 1265/1 with no gap or repeat, every month has 29
or 30 days, every source is one this generator knows (and so knows the provenance of: observed,
published or predicted), the provenance never goes back (observed, then published, then
predicted), and every holiday names a day that its calendar has.

Writes calendar/src/hijriTable.h: one bit a month (30 days or 29), the first day of every 64th
month, the months where the published and the predicted months begin, and the holidays.
With --check, writes nothing and fails when the committed table differs from what it would write.
Standard library only; run it with Debian's /usr/bin/python3.
"""

import argparse
import datetime
import os
import re
import sys

import generatedFiles

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
RECORD = os.path.join(DATA, "iran-lunar-hijri-month-starts.txt")
PREDICTED = os.path.join(DATA, "iran-lunar-hijri-predicted.txt")
HOLIDAYS = os.path.join(DATA, "iran-official-holidays.txt")
HEADER = os.path.join(ROOT, "calendar", "src", "hijriTable.h")

FIRST_YEAR = 1265
LAST_YEAR = 1500  # the table ends with the last day of LAST_YEAR/12
MONTHS_PER_WORD = 64
# The official holidays as the holidays file lists them hold from this Persian year on.
HOLIDAYS_FIRST_YEAR = 1395
# The day number n (Julian day n + 0.5 begins the day) of a Python date: 0001-01-01 is 1721425.
ORDINAL_TO_DAY = 1721424

# The sources of the record, each with the provenance of the months it gives: the newspapers and
# gazettes of the record and the calendar centre's confirmed months are observed; a calendar
# published in advance is published until the record confirms it. A new source word must be
# added here, so that a typing error in the data cannot pass as a source.
OBSERVED_SOURCES = {
    "adam-e-abolbashar", "aftab", "akhbar-e-rooz", "amirkabir", "asia-markazi", "asia-ye-vosta",
    "ayine-ye-eybnama", "azadi", "azar", "bahar-e-iran", "calendar-center", "danesh",
    "danesh-tabriz", "dowlati", "eqbal", "eqdam", "ettelaat", "foolad", "golshan",
    "habl-ol-matin", "iran", "iranshahr", "jangal", "kayhan", "khalij-e-iran", "khalq",
    "kooshesh", "majalle-ye-bank-e-melli", "majalle-ye-rasmi-e-dadgostari", "majles",
    "mehr-e-iran", "najmabadi", "neda-ye-haq", "nejat-e-vatan", "ordibehesht", "ostovar",
    "peyk-e-iran", "qanoon", "rooznameh-ye-rasmi", "setare-ye-iran", "shafaq-e-sorkh", "tamasha",
    "taraqqi", "tatbiq-e-taqavim", "tsybulsky", "vaqaye-e-ettefaqie",
}
PUBLISHED_SOURCES = {"calendar-center-1405"}
PREDICTED_SOURCES = {"predicted"}
PROVENANCES = ("observed", "published", "predicted")

LINE = re.compile(r"^(\*?)(\d+)/(\d+) (\d{4})-(\d{2})-(\d{2}) (.+)$")


class DataError(Exception):
    pass


def provenance_of(sources, where):
    kinds = set()
    for source in sources:
        if source in OBSERVED_SOURCES:
            kinds.add("observed")
        elif source in PUBLISHED_SOURCES:
            kinds.add("published")
        elif source in PREDICTED_SOURCES:
            kinds.add("predicted")
        else:
            raise DataError(f"{where}: unknown source {source!r}")
    if len(kinds) != 1:
        raise DataError(f"{where}: sources of more than one provenance: {', '.join(sources)}")
    return kinds.pop()


def read_month_starts(path, allowed):
    """[(year, month, day number, provenance, differed)] of the file's lines."""
    months = []
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            where = f"{os.path.relpath(path, ROOT)}:{number}"
            if text.startswith("#") or not text.strip():
                continue
            match = LINE.match(text)
            if not match:
                raise DataError(f"{where}: not HIJRI_YEAR/MONTH YYYY-MM-DD SOURCES: {text!r}")
            star, year, month, gy, gm, gd, sources = match.groups()
            try:
                day = datetime.date(int(gy), int(gm), int(gd)).toordinal() + ORDINAL_TO_DAY
            except ValueError as error:
                raise DataError(f"{where}: {error}") from None
            provenance = provenance_of([s.strip() for s in sources.split(",")], where)
            if provenance not in allowed:
                raise DataError(f"{where}: a {provenance} month in this file")
            if star and provenance != "observed":
                raise DataError(f"{where}: only an observed month can differ from the calendar")
            months.append((int(year), int(month), day, provenance, bool(star), where))
    return months


def read_months(data=DATA):
    record = read_month_starts(os.path.join(data, os.path.basename(RECORD)), ("observed", "published"))
    predicted = read_month_starts(os.path.join(data, os.path.basename(PREDICTED)), ("predicted",))
    months = record + predicted
    expected = (FIRST_YEAR, 1)
    rank = 0
    for i, (year, month, day, provenance, _, where) in enumerate(months):
        if (year, month) != expected:
            raise DataError(f"{where}: {year}/{month} where {expected[0]}/{expected[1]} was due")
        expected = (year + 1, 1) if month == 12 else (year, month + 1)
        if not 1 <= month <= 12:
            raise DataError(f"{where}: month {month}")
        if PROVENANCES.index(provenance) < rank:
            raise DataError(f"{where}: {provenance} after {PROVENANCES[rank]}")
        rank = PROVENANCES.index(provenance)
        if i > 0:
            length = day - months[i - 1][2]
            if length not in (29, 30):
                raise DataError(f"{where}: the month before has {length} days")
    if expected != (LAST_YEAR + 1, 2):
        raise DataError(f"the months end with {expected}, not with {LAST_YEAR + 1}/1")
    return months


def read_holidays(data=DATA):
    """[(lunar, month, day, english, persian)]; day 0 is the last day of the month."""
    holidays = []
    solar_days = [31] * 6 + [30] * 6  # 12/30 exists in leap years only
    path = os.path.join(data, os.path.basename(HOLIDAYS))
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            where = f"{os.path.relpath(path, ROOT)}:{number}"
            if text.startswith("#") or not text.strip():
                continue
            parts = [p.strip() for p in text.split("|")]
            match = re.fullmatch(r"(solar|lunar) (\d+)/(\d+|last)", parts[0])
            if len(parts) != 3 or not match or not parts[1] or not parts[2]:
                raise DataError(f"{where}: not CALENDAR MONTH/DAY | English | Persian: {text!r}")
            calendar, month, day = match.group(1), int(match.group(2)), match.group(3)
            lunar = calendar == "lunar"
            if not 1 <= month <= 12:
                raise DataError(f"{where}: month {month}")
            if day == "last":
                if not lunar:
                    raise DataError(f"{where}: 'last' is for lunar months")
                day = 0
            else:
                day = int(day)
                # A lunar month may have 29 days only: the 30th is no fixed holiday.
                if not 1 <= day <= (29 if lunar else solar_days[month - 1]):
                    raise DataError(f"{where}: {calendar} {month}/{day} is not in every such month")
            if not parts[1].isascii() or '"' in parts[1] or "\\" in parts[1]:
                raise DataError(f"{where}: the English name must be plain ASCII without quotes")
            holidays.append((lunar, month, day, parts[1], parts[2], where))
    keys = [(h[0], h[1], h[2]) for h in holidays]
    if len(set(keys)) != len(keys):
        raise DataError("a holiday is listed twice")
    return holidays


def cpp_string(text):
    """A C++ narrow string literal of the UTF-8 text, every non-ASCII byte escaped (so that the
    source is ASCII, whatever the compiler's source encoding)."""
    out, escaped = [], False
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if byte >= 0x80:
            out.append(f"\\x{byte:02x}")
            escaped = True
            continue
        if escaped and c in "0123456789abcdefABCDEF":
            out.append('" "')  # a hex digit would continue the escape before it
        out.append(c)
        escaped = False
    return '"' + "".join(out) + '"'


def gregorian(day):
    return datetime.date.fromordinal(day - ORDINAL_TO_DAY).isoformat()


def header_text(months, holidays):
    count = len(months) - 1  # the last start only ends the last month
    words = count // MONTHS_PER_WORD + 1  # and the word of the month after the last
    bits, first_days = generatedFiles.bit_table([m[2] for m in months], 30, MONTHS_PER_WORD,
                                                words)
    first_of = {}
    for i, m in enumerate(months[:count]):
        first_of.setdefault(m[3], i)
    for kind in PROVENANCES:  # a provenance with no month begins where the next one does
        first_of.setdefault(kind, count)
    first_of["published"] = min(first_of["published"], first_of["predicted"])
    differed = [i for i, m in enumerate(months[:count]) if m[4]]

    def name(i):
        return f"{FIRST_YEAR + i // 12}/{i % 12 + 1}"

    out = []
    out.append("// SPDX-License-Identifier: MIT")
    out.append("// Generated by tools/hijriTable.py; do not edit. The lunar Hijri calendar as observed in")
    out.append(f"// Iran, {FIRST_YEAR}/1 to {LAST_YEAR}/12, from data/iran-lunar-hijri-month-starts.txt (the record, then")
    out.append("// the published official calendar) and data/iran-lunar-hijri-predicted.txt, and Iran's official")
    out.append("// holidays from data/iran-official-holidays.txt. Private to the library.")
    out.append("#pragma once")
    out.append("")
    out.append("// The generator lays this file out.")
    out.append("// clang-format off")
    out.append("#include <array>")
    out.append("#include <cstdint>")
    out.append("")
    out.append("namespace persian::detail::hijri::table {")
    out.append("")
    out.append(f"inline constexpr int32_t FirstYear = {FIRST_YEAR};")
    out.append(f"inline constexpr int32_t LastYear = {LAST_YEAR};")
    out.append(f"inline constexpr uint32_t MonthsPerWord = {MONTHS_PER_WORD};")
    out.append(f"inline constexpr uint32_t Months = {count};  // (LastYear - FirstYear + 1) * 12")
    out.append("")
    out.append("// Bit k of word i is set when the month of index MonthsPerWord * i + k (FirstYear/1 is index 0)")
    out.append("// has 30 days, clear when it has 29.")
    out.append(f"inline constexpr std::array<uint64_t, {words}> LongMonths{{")
    out.extend(generatedFiles.array_lines(bits, 4, lambda word: f"0x{word:016x}"))
    out.append("};")
    out.append("")
    out.append("// The day n (Julian day n + 0.5) on which the month of index MonthsPerWord * i begins.")
    out.append(f"inline constexpr std::array<int32_t, {words}> WordFirstDays{{")
    out.extend(generatedFiles.array_lines(first_days, 8, str))
    out.append("};")
    out.append("")
    out.append(f"// The day of {LAST_YEAR + 1}/1, where the last month ends ({gregorian(months[-1][2])}).")
    out.append(f"inline constexpr int32_t EndDay = {months[-1][2]};")
    out.append("")
    out.append("// The months before FirstPublished are observed (the record), those from FirstPublished the")
    out.append("// published official calendar, those from FirstPredicted predicted.")
    out.append(f"inline constexpr uint32_t FirstPublished = {first_of['published']};  // {name(first_of['published'])}")
    out.append(f"inline constexpr uint32_t FirstPredicted = {first_of['predicted']};  // {name(first_of['predicted'])}")
    out.append("")
    out.append("// The observed months whose start on the ground differed from the calendar published before.")
    out.append(f"inline constexpr std::array<uint32_t, {len(differed)}> DifferedFromPublished{{")
    out.append("    " + " ".join(f"{i}," for i in differed) + "  // " + ", ".join(name(i) for i in differed))
    out.append("};")
    out.append("")
    out.append("struct Holiday {")
    out.append("    bool lunar;          // a lunar Hijri date, else a Persian (observed) one")
    out.append("    int32_t month;       // [1, 12]")
    out.append("    int32_t day;         // [1, 31]; 0: the last day of the month")
    out.append("    const char* english;")
    out.append("    const char* persian;  // UTF-8")
    out.append("};")
    out.append("")
    out.append(f"inline constexpr int32_t HolidaysFirstYear = {HOLIDAYS_FIRST_YEAR};  // a Persian year")
    out.append("")
    out.append("// In the order of the holidays file.")
    out.append(f"inline constexpr std::array<Holiday, {len(holidays)}> Holidays{{{{")
    for lunar, month, day, english, persian, _ in holidays:
        calendar = "true, " if lunar else "false,"
        out.append(f"    {{{calendar} {month:2d}, {day:2d}, {cpp_string(english)},")
        out.append(f"     {cpp_string(persian)}}},")
    out.append("}};")
    out.append("")
    out.append("}  // namespace persian::detail::hijri::table")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when the committed table differs")
    parser.add_argument("--data", default=DATA,
                        help="read the data files from this folder (default: data/), for tests")
    args = parser.parse_args()
    try:
        header = header_text(read_months(args.data), read_holidays(args.data))
    except DataError as error:
        print(f"hijriTable.py: {error}", file=sys.stderr)
        return 1

    return generatedFiles.write_or_check([(HEADER, header)], "hijriTable.py", args.check)


if __name__ == "__main__":
    sys.exit(main())
