# SPDX-License-Identifier: MIT
"""Writing or checking the files a generator in tools/ makes.

A generator computes the whole text of each file it owns, then hands them here: written in
place, or, with --check (as CI runs it), compared with the committed files, each file that
differs written beside in a temporary file for a look and named on standard error.
"""

import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write_or_check(files, tool, check):
    """files: (path, text) pairs; tool: the generator's name for the message. Returns the exit
    status: 0 when written, or when checked and every file is as generated; 1 otherwise."""
    if not check:
        for path, text in files:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return 0
    ok = True
    for path, text in files:
        now = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        if now == text:
            continue
        with tempfile.NamedTemporaryFile("w", suffix=os.path.basename(path), delete=False,
                                         encoding="utf-8") as f:
            f.write(text)
        print(f"{os.path.relpath(path, ROOT)} differs from the generated one ({f.name}); "
              f"run tools/{tool}", file=sys.stderr)
        ok = False
    return 0 if ok else 1


def bit_table(starts, long_length, per_word, words):
    """The compact table of periods (years or months) of two lengths that the library reads: for
    the periods between consecutive days of starts, bit k of word w is set when the period
    per_word * w + k has long_length days; with each word, the first day of its first period.
    Returns (words of bits, first days), each of the given number of words."""
    count = len(starts) - 1
    lengths = [b - a for a, b in zip(starts, starts[1:])]
    bits, first_days = [], []
    for w in range(words):
        word = 0
        for k in range(per_word):
            i = w * per_word + k
            if i < count and lengths[i] == long_length:
                word |= 1 << k
        bits.append(word)
        first_days.append(starts[w * per_word])
    return bits, first_days


def array_lines(values, per_line, form):
    """The lines of a C++ array's initialiser: per_line values a line, each written by form."""
    return ["    " + " ".join(form(v) + "," for v in values[i:i + per_line])
            for i in range(0, len(values), per_line)]
