#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real pdate with known inputs and compares what it writes to standard output and
# standard error, and its exit status, with what is expected.
#
# Usage: pdateTest.sh PDATE GROUP VERSION, GROUP being one of the functions below and VERSION
# the version pdate is to print.
#
# Today's date is fixed with PDATE_TODAY (pdate's testing aid) to 2026-12-22, which is
# 1405/10/1 in both calendars; TZ and the locale are fixed too. Expected dates come from
# published conversions: 2008-08-14 is 1387/5/24 (both calendars); officially 2024-03-20 is
# 1403/1/1, 2025-03-20 is 1403/12/30, 2025-03-21 is 1404/1/1 and 2026-03-21 is 1405/1/1,
# while the arithmetic calendar starts 1404 on 2025-03-20; 1925-03-21 is 1304/1/1. Years far
# from today were worked out with the published arithmetic algorithm from Julian day numbers.
set -uo pipefail

pdate=$1
group=$2
version=$3
engine_days=${4-}
export LC_ALL=C TZ=UTC PDATE_TODAY=2026-12-22
failures=0
checks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Expected outputs are the exact text written, less its last newline; $none means that nothing
# at all is written (and "" that one empty line is).
none="(nothing)"

# check NAME STATUS STDOUT STDERR -- ARGUMENT...: runs pdate with the arguments and the text
# in $input (none when unset) on standard input.
check() {
    local name=$1 status=$2 expected_out=$3 expected_err=$4
    shift 5
    printf '%s' "${input-}" | "$pdate" "$@" >"$work/out" 2>"$work/err"
    compare "$name" "$status" "$expected_out" "$expected_err" "${PIPESTATUS[1]}" "$*"
    unset input
}

# check_grid: the same for a calendar, each line of whose output must begin with U+200E (a
# title or a blank line) or U+202D (a line of initials or numbers), or have it after its first
# character (a blank or a digit, for VTE terminals); the marks are then taken out, so that the
# expected text shows only the columns.
lrm=$'\xe2\x80\x8e'
lro=$'\xe2\x80\xad'
check_grid() {
    local name=$1 status=$2 expected_out=$3 expected_err=$4
    shift 5
    printf '%s' "${input-}" | "$pdate" "$@" >"$work/raw" 2>"$work/err"
    local actual=${PIPESTATUS[1]}
    LC_ALL=C.UTF-8 grep -qv "^.\?\($lrm\|$lro\)" "$work/raw" &&
        actual="$actual, a line not beginning with U+200E or U+202D"
    sed "s/$lrm//g; s/$lro//g" "$work/raw" >"$work/out"
    compare "$name" "$status" "$expected_out" "$expected_err" "$actual" "$*"
    unset input
}

# matches EXPECTED FILE: whether the file holds the expected text.
matches() {
    if [ "$1" = "$none" ]; then
        [ ! -s "$2" ]
    else
        [ "$(cat "$2"; echo x)" = "$1"$'\n'x ]
    fi
}

# compare NAME STATUS STDOUT STDERR ACTUAL_STATUS ARGUMENTS: what was found in $work/out and
# $work/err, and the status, against what was expected.
compare() {
    local name=$1 status=$2 expected_out=$3 expected_err=$4 actual_status=$5 arguments=$6
    checks=$((checks + 1))
    if [ "$actual_status" = "$status" ] && matches "$expected_out" "$work/out" &&
        matches "$expected_err" "$work/err"; then
        return
    fi
    failures=$((failures + 1))
    {
        echo "FAIL: $name (pdate $arguments)"
        echo "  status: expected $status, actual $actual_status"
        echo "  standard output expected:"; printf '%s\n' "$expected_out" | sed 's/^/    |/'
        echo "  standard output actual:"; sed 's/^/    |/' "$work/out"
        echo "  standard error expected:"; printf '%s\n' "$expected_err" | sed 's/^/    |/'
        echo "  standard error actual:"; sed 's/^/    |/' "$work/err"
    } >&2
}

# The three lines every usage error ends with, after its message.
usage_lines="Usage: pdate [OPTION]... [+FORMAT] [DATE | -]...
   or: pdate [OPTION]... [+FORMAT] -d STRING
   or: pdate [OPTION]... --month[=YEAR/MONTH] | --year[=YEAR] | -3
   or: pdate [OPTION]... [-1 | -3 | -y | -m MONTH] [[DAY] MONTH] YEAR
   or: pdate [OPTION]... --holidays[=YEAR] [--output=text|ics|json|csv]"
usage_tail="$usage_lines
Try 'pdate --help' for more information."

forms() {
    check "today alone" 0 "1405/10/1" "$none" --
    check "today with a pattern" 0 "سه‌شنبه ۱ دی ۱۴۰۵" "$none" -- +'%A %-d %B %Y' --digits=persian

    # Today from the clock, in the time zone: the same as today's date converted (read again
    # when the day changed in between).
    local clock_today today_day
    for attempt in 1 2; do
        today_day=$(TZ=Asia/Tehran date +%F)
        clock_today=$(env -u PDATE_TODAY TZ=Asia/Tehran "$pdate")
        [ "$today_day" = "$(TZ=Asia/Tehran date +%F)" ] && break
    done
    input=$today_day
    check "today from the clock" 0 "$clock_today" "$none" -- -

    check "Gregorian to Persian" 0 "1387/5/24" "$none" -- 2008-08-14
    check "known day 1304" 0 "1304/1/1" "$none" -- 1925-03-21
    check "known day 1403" 0 "1403/1/1" "$none" -- 2024-03-20
    check "Persian year-first" 0 "2008-08-14" "$none" -- 1387/5/24
    check "Persian day-first" 0 "2008-08-14" "$none" -- 24/5/1387
    check "Persian two-digit year" 0 "2008-08-14" "$none" -- 24/5/87
    check "Persian with leading zeros" 0 "2008-08-14" "$none" -- 1387/05/24
    check "Persian with blanks" 0 "2008-08-14" "$none" -- ' 1387 / 5 / 24 '
    check "Persian digits" 0 "2008-08-14" "$none" -- '۱۳۸۷/۵/۲۴'
    check "Arabic-Indic digits" 0 "2008-08-14" "$none" -- '١٣٨٧/٥/٢٤'
    check "mixed digits, two-digit year" 0 "2008-08-14" "$none" -- '۲۴/5/٨٧'
    check "each argument on its line, in order" 0 $'1387/5/24\n2008-08-14\n1403/1/1' "$none" -- \
        2008-08-14 1387/5/24 2024-03-20
    check "options after the dates" 0 "1404/1/1" "$none" -- 2025-03-20 --calendar=arithmetic
    check "done when: Persian names and digits" 0 "جمعه ۱ فروردین ۱۴۰۴" "$none" -- \
        --format='%A %-d %B %Y' --digits=persian 2025-03-21
    check "Arabic-Indic output" 0 "١٤٠٣/١/١" "$none" -- --digits=arabic 2024-03-20
    check "names as the library lists them" 0 "فروردين" "$none" -- +%B --letters=as-defined \
        2024-03-20
    check "names with Persian letters" 0 "یکشنبه" "$none" -- +%A 2024-03-24
    check "two-digit month and day" 0 "1403-01-01" "$none" -- +%Y-%m-%d 2024-03-20
    check "day of the year" 0 $'366\n001' "$none" -- +%j 2025-03-20 2025-03-21
    check "day of the year, arithmetic" 0 "366" "$none" -- --format=%j --calendar=arithmetic 2026-03-20
    check "--format PATTERN" 0 "1" "$none" -- --format %-m 2024-03-20
    check "an abbreviated option" 0 "1403" "$none" -- --form=%Y 2024-03-20
    check "%% is a percent sign" 0 "100%" "$none" -- +'100%%' 2024-03-20
    check "the empty pattern" 0 "" "$none" -- --format= 2024-03-20
    check "the empty +FORMAT" 0 "" "$none" -- + 2024-03-20
    check "ISO output is ASCII" 0 "2024-03-20" "$none" -- --digits=persian 1403/1/1
    check "a date after --" 0 "-0667/12/24" "$none" -- --calendar=arithmetic -- -0044-03-15
    check "year 0 is 1 BC" 0 "-0622/1/1" "$none" -- --calendar=arithmetic 0000-03-21
    check "a signed four-digit year" 0 "1387/5/24" "$none" -- +2008-08-14
    check "a Gregorian year beyond 9999" 0 "9378/10/13" "$none" -- --calendar=arithmetic \
        +10000-01-01
    check "to a Gregorian year beyond 9999" 0 "+10000-01-01" "$none" -- --calendar=arithmetic \
        9378/10/13
    check "the last Persian year" 0 "+2147482495-12-30" "$none" -- --calendar=arithmetic \
        2147483647/1/1
}

calendars() {
    check "observed by default" 0 $'1403/12/30\n1404/1/1' "$none" -- 2025-03-20 2025-03-21
    check "observed 2025-03-20" 0 "1403/12/30" "$none" -- --calendar=observed 2025-03-20
    check "observed 2025-03-21" 0 "1404/1/1" "$none" -- --calendar=observed 2025-03-21
    check "observed last day of 1404" 0 "1404/12/29" "$none" -- --calendar=observed 2026-03-20
    check "observed 2026-03-21" 0 "1405/1/1" "$none" -- --calendar=observed 2026-03-21
    check "observed 1403/12/30" 0 "2025-03-20" "$none" -- --calendar=observed 1403/12/30
    check "observed 1404/1/1" 0 "2025-03-21" "$none" -- --calendar=observed 1404/1/1
    check "observed 1404/12/30 is no day" 1 "" "pdate: not a date: '1404/12/30'" -- \
        --calendar=observed 1404/12/30
    check "arithmetic 2025-03-20" 0 "1404/1/1" "$none" -- --calendar=arithmetic 2025-03-20
    check "arithmetic 2025-03-21" 0 "1404/1/2" "$none" -- --calendar=arithmetic 2025-03-21
    check "arithmetic 2025-03-19" 0 "1403/12/29" "$none" -- --calendar arithmetic 2025-03-19
    check "arithmetic 1404/12/30" 0 "2026-03-20" "$none" -- --cal=arithmetic 1404/12/30
    check "arithmetic 1403/12/30 is no day" 1 "" "pdate: not a date: '1403/12/30'" -- \
        --calendar=arithmetic 1403/12/30
    check "the last option counts" 0 "1404/1/1" "$none" -- --calendar=observed \
        --calendar=arithmetic 2025-03-20
    check "before the observed years" 1 "" \
        "pdate: outside the observed calendar's years: '0500-01-01'" -- 0500-01-01
    check "the same under the arithmetic calendar" 0 "-0123/10/11" "$none" -- \
        --calendar=arithmetic 0500-01-01
    check "after the observed years" 1 "" \
        "pdate: outside the observed calendar's years: '9378/10/13'" -- 9378/10/13
    check "beyond the last Persian year" 1 "" \
        "pdate: outside 32-bit years: '+2147483647-12-31'" -- --calendar=arithmetic \
        +2147483647-12-31
}

batch() {
    input=$'2024-03-20\n\n1387/5/24\r\nnot a date\n \t \n24/5/87\n2025-02-29\n1402/12/29'
    check "a batch with bad and blank lines" 1 \
        $'1403/1/1\n\n2008-08-14\n\n\n2008-08-14\n\n2024-03-19' \
        $'pdate: not a date: \'not a date\'\npdate: not a date: \'2025-02-29\'' -- -

    printf '1387/5/24\nbad\n2024-03-20\n' | "$pdate" - >"$work/out" 2>&1
    local status=$?
    : >"$work/err"
    compare "messages in their place among the results" 1 \
        $'2008-08-14\npdate: not a date: \'bad\'\n\n1403/1/1' "$none" "$status" "- 2>&1"

    input=$'1387/5/24\n'
    check "arguments and standard input in order" 0 $'1403/1/1\n2008-08-14\n1387/5/24' "$none" \
        -- 2024-03-20 - 2008-08-14
    input=""
    check "no input, no output" 0 "$none" "$none" -- -
    input=$'1387/5/24'
    check "a last line without its end" 0 "2008-08-14" "$none" -- -
    input=$'1387/5/24\r\n2024-03-20\r\n'
    check "CRLF line ends" 0 $'2008-08-14\n1403/1/1' "$none" -- -
    input=$'\xff\xfe/5/24\n1387/5/24\n'
    check "text that is not UTF-8" 1 $'\n2008-08-14' "pdate: not a date: '\\377\\376/5/24'" -- -
    printf '13\x0087/5/24\n' >"$work/in"
    "$pdate" - <"$work/in" >"$work/out" 2>"$work/err"
    status=$?
    compare "a NUL inside a line" 1 "" "pdate: not a date: '13\\00087/5/24'" "$status" \
        "- <'13\\087/5/24'"

    local long
    long=$(head -c 70000 /dev/zero | tr '\0' 7)
    input="1387/5/24"$'\n'"$long"$'\n'"2024-03-20"$'\n'
    check "an overlong line" 1 $'2008-08-14\n\n1403/1/1' \
        "pdate: not a date (line too long): '${long:0:64}'..." -- -

    # Streaming: each result comes out while pdate waits for the next line (the 10 s bound only
    # keeps a failure from hanging the test).
    coproc streaming { "$pdate" - 2>&1; }
    local first="" second=""
    echo 2024-03-20 >&"${streaming[1]}"
    read -r -t 10 first <&"${streaming[0]}"
    echo bad >&"${streaming[1]}"
    read -r -t 10 second <&"${streaming[0]}"
    exec {streaming[1]}>&-
    wait "$streaming_PID"
    status=$?
    printf '%s\n%s\n' "$first" "$second" >"$work/out"
    : >"$work/err"
    compare "each result as soon as its line is read" 1 $'1403/1/1\npdate: not a date: \'bad\'' \
        "$none" "$status" "- from a pipe kept open"

    # Many lines: nothing lost, nothing reordered.
    for ((i = 0; i < 20000; i++)); do printf '2024-03-19\n1403/1/1\n\n'; done >"$work/many"
    for ((i = 0; i < 20000; i++)); do printf '1402/12/29\n2024-03-20\n\n'; done >"$work/expected"
    "$pdate" - <"$work/many" >"$work/out" 2>"$work/err"
    status=$?
    cmp -s "$work/out" "$work/expected" || status="$status, $(wc -l <"$work/out") lines differing"
    : >"$work/out"
    compare "60000 lines in order" 0 "$none" "$none" "$status" "- <60000 lines"
}

usage_error() {  # the text of a usage error's message
    printf '%s\n%s' "pdate: $1" "$usage_tail"
}

errors() {
    check "not a date among dates" 1 $'\n1403/1/1' "pdate: not a date: 'foo'" -- foo 2024-03-20
    check "every bad date reported" 1 $'\n\n\n\n\n\n\n' "pdate: not a date: '2025-02-29'
pdate: not a date: '2025-13-01'
pdate: not a date: '2025-3-21'
pdate: not a date: '25-03-21'
pdate: not a date: '2024-03-20 '
pdate: not a date: '1403/13/1'
pdate: not a date: '1403/1/32'
pdate: not a date: ''" -- 2025-02-29 2025-13-01 2025-3-21 25-03-21 '2024-03-20 ' 1403/13/1 \
        1403/1/32 ''
    check "ISO takes ASCII digits only, '-' with Persian digits is Persian" 1 "" \
        "pdate: not a date: '۲۰۲۵-۰۳-۳۲'" -- '۲۰۲۵-۰۳-۳۲'
    check "years beyond 32 bits" 1 $'\n' \
        $'pdate: not a date: \'+2147483648-01-01\'\npdate: not a date: \'-2147483649-01-01\'' -- \
        +2147483648-01-01 -- -2147483649-01-01
    check "unknown long option" 2 "$none" "$(usage_error "unknown option '--frobnicate'")" -- \
        --frobnicate 2024-03-20
    check "a long option without a name" 2 "$none" "$(usage_error "unknown option '--=x'")" -- \
        --=x
    check "unknown short option" 2 "$none" "$(usage_error "unknown option '-x'")" -- -x
    check "a negative year needs --" 2 "$none" \
        "$(usage_error "unknown option '-0' (a date beginning with '-' goes after '--')")" -- \
        -0044-03-15
    check "bad calendar" 2 "$none" \
        "$(usage_error "invalid value 'julian' for --calendar (observed or arithmetic)")" -- \
        --calendar=julian
    check "bad digits" 2 "$none" \
        "$(usage_error "invalid value 'roman' for --digits (ascii, persian or arabic)")" -- \
        --digits=roman
    check "bad letters" 2 "$none" \
        "$(usage_error "invalid value 'arabic' for --letters (persian or as-defined)")" -- \
        --letters arabic
    check "-f without a file" 2 "$none" "$(usage_error "option '-f' needs a file")" -- \
        2024-03-20 -f
    check "an unknown conversion" 2 "$none" \
        "$(usage_error "the pattern '%q 100%%' has an unknown conversion '%q'")" -- \
        +'%q 100%%' 2024-03-20
    check "a % at the end" 2 "$none" \
        "$(usage_error "the pattern '%Y%' has an unknown conversion '%'")" -- --format='%Y%' \
        2024-03-20
    check "a time conversion is unknown for a Hijri date" 2 "$none" \
        "$(usage_error "the pattern '%H' cannot write a lunar Hijri date")" -- +%H --hijri
    check "an unknown conversion, quoted safely" 2 "$none" \
        "$(usage_error "the pattern '%\\033' has an unknown conversion '%\\033'")" -- \
        +%$'\e' -d today
    check "a pattern that is not UTF-8" 2 "$none" \
        "$(usage_error "the pattern '%Y\\377' is not well-formed UTF-8")" -- +$'%Y\xff' 2024-03-20
    check "--format without a value" 2 "$none" \
        "$(usage_error "option '--format' needs a value")" -- --format
    check "a value for --help" 2 "$none" "$(usage_error "option '--help' takes no value")" -- \
        --help=all
    check "--month with dates" 2 "$none" \
        "$(usage_error "--month takes no DATE operands (its YEAR/MONTH goes after '=')")" -- \
        --month 1403/12
    check "not a month" 2 "$none" "$(usage_error "not a Persian year and month: '1403/13'")" -- \
        --month=1403/13
    check "a day is not a month" 2 "$none" \
        "$(usage_error "not a Persian year and month: '1403/12/1'")" -- --month=1403/12/1
    check "a month after the observed years" 1 "$none" \
        "pdate: outside the observed calendar's years: '3178/1'" -- --month=3178/1
    # 3178/1/1 of the arithmetic calendar is 3799-03-20, a Wednesday.
    check_grid "the same month, arithmetic" 0 \
"     فروردین 3178
  ش  ی  د  س  چ  پ  ج
              1  2  3
  4  5  6  7  8  9 10
 11 12 13 14 15 16 17
 18 19 20 21 22 23 24
 25 26 27 28 29 30 31" "$none" -- --calendar=arithmetic --month=3178/1
    PDATE_TODAY=tomorrow check "a bad PDATE_TODAY" 2 "$none" \
        "$(usage_error "PDATE_TODAY is not a date from 0100-01-01 to 9999-12-31 (with THH:MM[:SS] or not): 'tomorrow'")" --
    "$pdate" - <"$work" >"$work/out" 2>"$work/err"
    compare "a read error" 1 "$none" "pdate: read error: Is a directory" "$?" "- <directory"
}

output() {
    printf '2024-03-20\n' | "$pdate" - >/dev/full 2>"$work/err"
    local status=${PIPESTATUS[1]}
    : >"$work/out"
    compare "standard output full" 1 "$none" "pdate: write error: No space left on device" \
        "$status" "- >/dev/full"
    "$pdate" --help >/dev/full 2>"$work/err"
    compare "help to a full output" 1 "$none" "pdate: write error: No space left on device" "$?" \
        "--help >/dev/full"
    "$pdate" 2024-03-20 2>"$work/err" >&-
    compare "standard output closed" 1 "$none" "pdate: write error: Bad file descriptor" "$?" \
        "2024-03-20 >&-"
    # Nothing to write: a closed output is no error, and a failure is reported once.
    "$pdate" -f /dev/null 2>"$work/err" >&-
    compare "nothing written to a closed output" 0 "$none" "$none" "$?" "-f /dev/null >&-"
    "$pdate" --month=3178/1 2>"$work/err" >&-
    compare "a failure with output closed" 1 "$none" \
        "pdate: outside the observed calendar's years: '3178/1'" "$?" "--month=3178/1 >&-"

    # A reader that stops early ends pdate by SIGPIPE, silently, as it does any tool (unless
    # this test itself was started with SIGPIPE ignored, which its children then inherit)...
    yes 2024-03-20 2>/dev/null | head -n 300000 >"$work/many"
    yes 2>/dev/null | head -n 1 >/dev/null
    if [ "${PIPESTATUS[0]}" = 141 ]; then
        "$pdate" - <"$work/many" 2>"$work/err" | head -n 1 >"$work/out"
        local statuses="${PIPESTATUS[*]}"
        compare "a reader that stops early" "141 0" "1403/1/1" "$none" "$statuses" \
            "- | head -n 1"
    else
        echo "note: SIGPIPE is ignored here, so its default action is not tested" >&2
    fi
    # ...and, where SIGPIPE is ignored, by a write error.
    (
        trap '' PIPE
        "$pdate" - <"$work/many" 2>"$work/err" | head -n 1 >"$work/out"
        exit "${PIPESTATUS[0]}"
    )
    compare "a broken pipe with SIGPIPE ignored" 1 "1403/1/1" "pdate: write error: Broken pipe" \
        "$?" "- | head -n 1, SIGPIPE ignored"
}

# The grids mark the official holidays with a "*" after the number (today's brackets win the
# column): in Esfand 1403 the 29th (oil nationalisation) and the 30th (a leap year's last day),
# in Esfand 1404 the 20th (21 Ramadan) and the 29th, in Farvardin 1404 the 1st to 4th (Nowruz),
# 11th and 12th (Eid al-Fitr, 2025-03-31 being 1 Shawwal 1446), 12th and 13th, and in Dey 1405
# the 2nd (13 Rajab 1448 is 2026-12-23) and the 16th (27 Rajab), as the official calendar has
# them.
month() {
    PDATE_TODAY=2025-03-20 check_grid "Esfand 1403, observed, 30 days, today marked" 0 \
"      اسفند 1403
  ش  ی  د  س  چ  پ  ج
              1  2  3
  4  5  6  7  8  9 10
 11 12 13 14 15 16 17
 18 19 20 21 22 23 24
 25 26 27 28 29[30]" "$none" -- --month=1403/12
    check_grid "Esfand 1404, observed, 29 days" 0 \
"      اسفند 1404
  ش  ی  د  س  چ  پ  ج
                    1
  2  3  4  5  6  7  8
  9 10 11 12 13 14 15
 16 17 18 19 20*21 22
 23 24 25 26 27 28 29*" "$none" -- --month=1404/12
    check_grid "Esfand 1404, arithmetic, 30 days" 0 \
"      اسفند 1404
  ش  ی  د  س  چ  پ  ج
                 1  2
  3  4  5  6  7  8  9
 10 11 12 13 14 15 16
 17 18 19 20 21*22 23
 24 25 26 27 28 29 30*" "$none" -- --calendar=arithmetic --month=1404/12
    check_grid "the current month by default" 0 \
"       دی 1405
  ش  ی  د  س  چ  پ  ج
          [1] 2* 3  4
  5  6  7  8  9 10 11
 12 13 14 15 16*17 18
 19 20 21 22 23 24 25
 26 27 28 29 30" "$none" -- --month
    PDATE_TODAY=2026-12-31 check_grid "a two-digit today" 0 \
"       دی 1405
  ش  ی  د  س  چ  پ  ج
           1  2* 3  4
  5  6  7  8  9[10]11
 12 13 14 15 16*17 18
 19 20 21 22 23 24 25
 26 27 28 29 30" "$none" -- --month
    PDATE_TODAY=2027-01-09 check_grid "today on a Saturday, Persian digits" 0 \
"       دی ۱۴۰۵
  ش  ی  د  س  چ  پ  ج
           ۱  ۲* ۳  ۴
  ۵  ۶  ۷  ۸  ۹ ۱۰ ۱۱
 ۱۲ ۱۳ ۱۴ ۱۵ ۱۶*۱۷ ۱۸
[۱۹]۲۰ ۲۱ ۲۲ ۲۳ ۲۴ ۲۵
 ۲۶ ۲۷ ۲۸ ۲۹ ۳۰" "$none" -- --month --digits=persian
    check_grid "letters as defined, Arabic-Indic digits, a typed two-digit year" 0 \
"     فروردين ١٤٠٤
  ش  ي  د  س  چ  پ  ج
                    ١*
  ٢* ٣* ٤* ٥  ٦  ٧  ٨
  ٩ ١٠ ١١*١٢*١٣*١٤ ١٥
 ١٦ ١٧ ١٨ ١٩ ٢٠ ٢١ ٢٢
 ٢٣ ٢٤ ٢٥ ٢٦ ٢٧ ٢٨ ٢٩
 ٣٠ ٣١" "$none" -- --month='۰۴/۱' --digits=arabic --letters=as-defined
}

help() {
    "$pdate" --help >"$work/out" 2>"$work/err"
    local status=$? missing=""
    for option in +FORMAT "-d, --date=STRING" "-f, --file=FILE" "longer takes a pattern" \
        --format=PATTERN --calendar=RULE observed arithmetic --digits=SCRIPT --letters=LETTERS \
        "--month[=YEAR/MONTH]" "--year[=YEAR]" "-3, --three" "--color[=WHEN]" NO_COLOR \
        "--holidays[=YEAR]" --hijri "-h, --help" "-V, --version" "--calendar=arith" \
        --input=CALENDAR "-u, --utc" "-I, --iso-8601[=FMT]" "-R, --rfc-email" \
        "--persian-iso[=FMT]" --names=SET "-y " "-m MONTH" "-1, --one" "-A, --after=N" \
        "-B, --before=N" "-j " "-w " "-H, --highlight=DATE" --bidi=WHEN PDATE_BIDI --output=FORM --no-source; do
        grep -qF -- "$option" "$work/out" || missing+=" $option"
    done
    [ -z "$missing" ] || status="$status, not mentioned:$missing"
    cp "$work/out" "$work/help"
    head -n 5 "$work/help" >"$work/out"
    compare "--help: the usage lines first, every option" 0 "$usage_lines" "$none" "$status" \
        "--help"
    check "--help ends the reading" 0 "$(cat "$work/help")" "$none" -- --help --frobnicate
    check "-h is --help" 0 "$(cat "$work/help")" "$none" -- -h
    check "--version" 0 "pdate (PersianDate) $version" "$none" -- --version
    check "-V is --version" 0 "pdate (PersianDate) $version" "$none" -- -V 2024-03-20

    # The manual documents every option too.
    missing=""
    for option in '+\fIFORMAT' '\-d' '\-\-date' '\-f' '\-\-file' '\-\-calendar' '\-\-format' \
        '\-\-digits' '\-\-letters' '\-\-month' '\-\-year' '\-3' '\-\-three' '\-\-color' \
        NO_COLOR '\-\-holidays' '\-\-hijri' '\-h' '\-\-help' '\-V' '\-\-version' PDATE_TODAY \
        '\-\-input' '\-\-utc' '\-\-iso\-8601' '\-\-rfc\-email' '\-\-persian\-iso' '\-\-names' \
        '\fB\-y' '\fB\-m' '\-\-highlight' '\-\-one' '\-\-after' '\-\-before' '\fB\-j' '\fB\-w' '\-\-bidi' \
        PDATE_BIDI '\-\-output' '\-\-no\-source'; do
        grep -qF -- "$option" "$(dirname "$0")/../pdate.1" || missing+=" $option"
    done
    : >"$work/out" >"$work/err"
    compare "pdate.1 documents every option" 0 "$none" "$none" "0${missing:+, missing:$missing}" \
        "(the manual)"

    # Every long option of the option table (options.cpp's LongOptions) and every short option
    # letter is in --help and in the manual.
    missing=""
    local name letter
    for name in $(sed -n 's/^    {"\([a-z0-9-]*\)", [a-z_]*_argument, nullptr, .*/\1/p' \
        "$(dirname "$0")/../options.cpp"); do
        "$pdate" --help | grep -q -- "--$name" || missing+=" --$name (help)"
        grep -qF -- "\-\-${name//-/\\-}" "$(dirname "$0")/../pdate.1" || missing+=" --$name (manual)"
    done
    for letter in $(sed -n 's/^constexpr std::string_view ShortLetters = "\(.*\)";/\1/p' \
        "$(dirname "$0")/../options.cpp" | fold -w1); do
        "$pdate" --help | grep -qE -- "^  -$letter[ ,]" || missing+=" -$letter (help)"
        grep -qF -- "\fB\-$letter" "$(dirname "$0")/../pdate.1" || missing+=" -$letter (manual)"
    done
    [ -n "$name" ] || missing+=" (no option table found)"
    compare "--help and pdate.1 document the option table" 0 "$none" "$none" \
        "0${missing:+, missing:$missing}" "(the option table)"

    # The conversions --help lists come from the library's table and pdate's own; the manual
    # names each of them.
    missing=""
    local sequence
    for sequence in $("$pdate" --help | sed -n '/^Conversions of FORMAT/,$p' | sed -n 's/^  \(%[^ ]*\) .*/\1/p'); do
        grep -qF -- "\fB${sequence//-/\\-}\fR" "$(dirname "$0")/../pdate.1" || missing+=" $sequence"
    done
    [ "$("$pdate" --help | grep -c '^  %')" -ge 38 ] || missing+=" (fewer than 38 conversions)"
    compare "pdate.1 documents every conversion --help lists" 0 "$none" "$none" \
        "0${missing:+, missing:$missing}" "(the manual)"
}

# The conventions of GNU date: +FORMAT, -f FILE, -h and -V (in help), abbreviated values.
conventions() {
    check "+FORMAT" 0 "1403" "$none" -- +%Y 2024-03-20
    check "+FORMAT after the dates" 0 $'1\n1' "$none" -- 2024-03-20 2025-03-21 +%-d
    check "+FORMAT for today" 0 "1 دی 1405" "$none" -- +'%-d %B %Y'
    check "+ and a digit, without %, is a date" 0 $'1387/5/24\n9378/10/13' "$none" -- \
        --calendar=arithmetic +2008-08-14 +10000-01-01
    check "+FORMAT and --format" 2 "$none" "$(usage_error "both +FORMAT and --format given")" \
        -- +%Y --format=%m 2024-03-20
    check "two +FORMATs" 2 "$none" "$(usage_error "more than one +FORMAT given: '+%m'")" -- \
        +%Y +%m

    printf '2024-03-20\n\n1387/5/24\r\nnot a date\n' >"$work/dates.txt"
    # The trap that -f once was: it took a pattern, and "pdate -f dates.txt" printed the name.
    check "-f FILE reads the file" 1 $'1403/1/1\n\n2008-08-14\n' \
        "pdate: not a date: 'not a date'" -- -f "$work/dates.txt"
    check "-fFILE and --file=FILE" 1 $'1403/1/1\n\n2008-08-14\n\n1403/1/1\n\n2008-08-14\n' \
        $'pdate: not a date: \'not a date\'\npdate: not a date: \'not a date\'' -- \
        -f"$work/dates.txt" --file="$work/dates.txt"
    input=$'1387/5/24\n'
    check "-f - is standard input, in order with the operands" 0 \
        $'1404/1/1\n2008-08-14\n1403/1/1' "$none" -- 2025-03-21 -f - 2024-03-20
    check "a file that cannot be read, the others still read" 1 $'1403/1/1\n1404/1/1' \
        "pdate: cannot read '$work/missing': No such file or directory" -- \
        2024-03-20 -f "$work/missing" 2025-03-21
    check "a directory" 1 "$none" "pdate: read error: '$work': Is a directory" -- -f "$work"
    check "-f with a pattern's +FORMAT" 1 $'1403\n\n2008-08-14\n' "pdate: not a date: 'not a date'" \
        -- +%Y -f "$work/dates.txt"

    check "an abbreviated --calendar value" 0 "1404/1/1" "$none" -- --calendar=arith 2025-03-20
    check "abbreviated --digits and --letters values" 0 "فروردين ۱۴۰۴" "$none" -- \
        --dig=pers --let=as +'%B %Y' 2025-03-21
    check "an ambiguous value" 2 "$none" \
        "$(usage_error "ambiguous value 'a' for --digits (ascii, persian or arabic)")" -- \
        --digits=a 2024-03-20
    check "an empty value" 2 "$none" \
        "$(usage_error "invalid value '' for --calendar (observed or arithmetic)")" -- \
        --calendar= 2024-03-20
    check "an ambiguous option" 2 "$none" "$(usage_error "option '--d' is ambiguous")" -- \
        --d=persian 2024-03-20
    check "a long option's value as the next argument" 0 "1404/1/1" "$none" -- \
        --calendar arithmetic 2025-03-20
}

# -d STRING: the day it names, printed as today's date is. Today is 1405/10/1, a Tuesday;
# 1405/9 (Azar) has 30 days, 1403/7 (Mehr) 30, 1403/12 (Esfand) 30 and 1404/12 29 (the
# observed calendar's published years); 1403/12 has 29 days in the arithmetic calendar.
dates() {
    check "today" 0 "1405/10/1" "$none" -- -d today
    check "tomorrow, in any case" 0 "1405/10/2" "$none" -- -d TOMORROW
    check "yesterday, across a month" 0 "1405/9/30" "$none" -- --date=yesterday
    check "a Persian date and days" 0 "1404/1/11" "$none" -- -d '1404/1/1 +10 days'
    check "today and a month back" 0 "1405/9/1" "$none" -- -d 'today -1 month'
    check "offsets alone count from today" 0 "1405/10/15" "$none" -- -d '+2 weeks'
    check "a count without a sign, a unit in capitals" 0 "1406/10/1" "$none" -- -d '1 Year'
    check "a month clamped to 30 days" 0 "1403/7/30" "$none" -- -d '1403/6/31 +1 month'
    check "a year clamped to 29 days" 0 "1404/12/29" "$none" -- -d '1403/12/30 +1 year'
    check "offsets in the order written: a month, then a day" 0 "1403/8/1" "$none" -- \
        -d '1403/6/30 +1 month +1 day'
    check "offsets in the order written: a day, then a month" 0 "1403/7/30" "$none" -- \
        -d '1403/6/30 +1 day +1 month'

    check "an ISO date, across the new year" 0 "1404/1/1" "$none" -- -d '2025-03-20 +1 day'
    check "months back across the new year" 0 "1403/12/1" "$none" -- -d '1404/1/1 -1 month'
    check "arithmetic: Esfand 1403 has 29 days" 0 "1403/12/29" "$none" -- \
        --calendar=arithmetic -d '1404/12/30 -12 months'
    check "Persian digits, -, marks and +FORMAT" 0 "سه‌شنبه" "$none" -- \
        -d $'\xe2\x80\x8f۱۴۰۵-۱۰-۰۱\xe2\x80\x8f' +%A
    check "not a day" 1 "$none" "pdate: not a date: 'next blue moon'" -- -d 'next blue moon'
    check "an unknown unit" 1 "$none" "pdate: not a date: '1404/1/1 +10 dayz'" -- \
        -d '1404/1/1 +10 dayz'
    check "an offset glued to the date" 1 "$none" "pdate: not a date: '2025-03-20-1 day'" -- \
        -d '2025-03-20-1 day'
    check "beyond the observed years" 1 "$none" \
        "pdate: outside the observed calendar's years: 'today +99999999999999999999 years'" -- \
        -d 'today +99999999999999999999 years'
    check "beyond 32-bit years" 1 "$none" \
        "pdate: outside 32-bit years: '2147483647/12/1 +1 month'" -- --calendar=arithmetic \
        -d '2147483647/12/1 +1 month'
    check "-d with DATE operands" 2 "$none" \
        "$(usage_error "-d cannot be combined with DATE operands or -f")" -- -d today 2024-03-20
    check "-d without a value" 2 "$none" "$(usage_error "option '-d' needs a date")" -- -d
}

# Input as it arrives: marks, byte-order marks, Persian digits with '-', hostile text.
inputs() {
    input=$'\xef\xbb\xbf2024-03-20\n1387/5/24\n'
    check "a byte-order mark at the start of the input" 0 $'1403/1/1\n2008-08-14' "$none" -- -
    input=$'\xef\xbb\xbf\n1387/5/24\n'
    check "a byte-order mark before a blank line" 0 $'\n2008-08-14' "$none" -- -
    input=$'\xe2\x80\x8e2024-03-20\xe2\x80\x8e\n\xe2\x80\x8f1403/1/1\xe2\x80\x8f\n\xd8\x9c ۱۴۰۳/۱/۱ \xd8\x9c\n'
    check "marks around dates" 0 $'1403/1/1\n2024-03-20\n2024-03-20' "$none" -- -
    check "marks around an operand" 0 "1403/12/30" "$none" -- $'\xe2\x80\x8f2025-03-20\xe2\x80\x8e'
    check "a mark inside a date is no date, shown escaped" 1 "" \
        "pdate: not a date: '1403/\\u200F1/1'" -- \
        $'1403/\xe2\x80\x8f1/1'
    check "Persian and Arabic-Indic digits with '-'" 0 $'2025-03-21\n2025-03-20\n2025-03-21' \
        "$none" -- '۱۴۰۴-۰۱-۰۱' '١٤٠٣-١٢-٣٠' '۱۴۰۴-01-01'

    # What a message shows of hostile input: control characters and bytes that are not UTF-8 as
    # C escapes, the quote and the backslash escaped, everything else as it is.
    check "an escape sequence" 1 "" "pdate: not a date: '\\033[31mred'" -- $'\e[31mred'
    input=$'\e]0;owned\a\n\x9b2J\n\xc2\x9b2J\nit\'s\\\n\t\r x\n\xed\xa0\x80 \xc0\xaf \xf4\x90\x80\x80\nسلام\n'
    check "hostile lines" 1 $'\n\n\n\n\n\n' "pdate: not a date: '\\033]0;owned\\007'
pdate: not a date: '\\2332J'
pdate: not a date: '\\302\\2332J'
pdate: not a date: 'it\\'s\\\\'
pdate: not a date: '\\t\\r x'
pdate: not a date: '\\355\\240\\200 \\300\\257 \\364\\220\\200\\200'
pdate: not a date: 'سلام'" -- -
    check "an escape in an option's value" 2 "$none" \
        "$(usage_error "invalid value '\\033[2J' for --calendar (observed or arithmetic)")" -- \
        --calendar=$'\e[2J'
    check "an escape in an option's name" 2 "$none" \
        "$(usage_error "unknown option '--\\033[2J'")" -- --$'\e[2J'
    check "an escape in a short option" 2 "$none" "$(usage_error "unknown option '-\\033'")" -- \
        -$'\e'
    check "an escape in a file's name" 1 "$none" \
        "pdate: cannot read '$work/\\033[2J': No such file or directory" -- -f "$work/"$'\e[2J'
    check "an escape in --month" 2 "$none" \
        "$(usage_error "not a Persian year and month: '\\0331403/1'")" -- --month=$'\e1403/1'
}

# The month, the three months and the year; colour; the marks that keep lines left to right.
views() {
    check_grid "-3, around today" 0 \
"       آذر 1405                دی 1405                بهمن 1405
  ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج
     1  2  3  4  5  6             [1] 2* 3  4                    1  2
  7  8  9 10 11 12 13     5  6  7  8  9 10 11     3  4* 5  6  7  8  9
 14 15 16 17 18 19 20    12 13 14 15 16*17 18    10 11 12 13 14 15 16
 21 22 23 24 25 26 27    19 20 21 22 23 24 25    17 18 19 20 21 22*23
 28 29 30                26 27 28 29 30          24 25 26 27 28 29 30" "$none" -- -3
    check_grid "-3 around --month, across the new year" 0 \
"      اسفند 1403             فروردین 1404           اردیبهشت 1404
  ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج
              1  2  3                       1*          1  2  3  4* 5
  4  5  6  7  8  9 10     2* 3* 4* 5  6  7  8     6  7  8  9 10 11 12
 11 12 13 14 15 16 17     9 10 11*12*13*14 15    13 14 15 16 17 18 19
 18 19 20 21 22 23 24    16 17 18 19 20 21 22    20 21 22 23 24 25 26
 25 26 27 28 29*30*      23 24 25 26 27 28 29    27 28 29 30 31
                         30 31" "$none" -- --three --month=1404/1
    check "-3 at the end of the observed years" 1 "$none" \
        "pdate: outside the observed calendar's years: '3177/12'" -- -3 --month=3177/12
    # 1404/1/1 is a Friday (2025-03-21); the months have 31, 31, 31, 31, 31, 31, 30, 30, 30,
    # 30, 30 and 29 days.
    PDATE_TODAY=2025-05-22 check_grid "--year, today marked" 0 \
"                                 1404

       فروردین                 اردیبهشت                 خرداد
  ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج
                    1*          1  2  3  4* 5                   [1] 2
  2* 3* 4* 5  6  7  8     6  7  8  9 10 11 12     3  4  5  6  7  8  9
  9 10 11*12*13*14 15    13 14 15 16 17 18 19    10 11 12 13 14*15*16*
 16 17 18 19 20 21 22    20 21 22 23 24 25 26    17 18 19 20 21 22 23
 23 24 25 26 27 28 29    27 28 29 30 31          24*25 26 27 28 29 30
 30 31                                           31

         تیر                    مرداد                   شهریور
  ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج
     1  2  3  4  5  6                 1  2  3     1  2* 3  4  5  6  7
  7  8  9 10 11 12 13     4  5  6  7  8  9 10     8  9 10*11 12 13 14
 14*15*16 17 18 19 20    11 12 13 14 15 16 17    15 16 17 18 19*20 21
 21 22 23 24 25 26 27    18 19 20 21 22 23*24    22 23 24 25 26 27 28
 28 29 30 31             25 26 27 28 29 30 31*   29 30 31

         مهر                     آبان                    آذر
  ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج
           1  2  3  4                    1  2     1  2  3* 4  5  6  7
  5  6  7  8  9 10 11     3  4  5  6  7  8  9     8  9 10 11 12 13 14
 12 13 14 15 16 17 18    10 11 12 13 14 15 16    15 16 17 18 19 20 21
 19 20 21 22 23 24 25    17 18 19 20 21 22 23    22 23 24 25 26 27 28
 26 27 28 29 30          24 25 26 27 28 29 30    29 30

          دی                     بهمن                   اسفند
  ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج     ش  ی  د  س  چ  پ  ج
        1  2  3  4  5                 1  2  3                       1
  6  7  8  9 10 11 12     4  5  6  7  8  9 10     2  3  4  5  6  7  8
 13*14 15 16 17 18 19    11 12 13 14 15*16 17     9 10 11 12 13 14 15
 20 21 22 23 24 25 26    18 19 20 21 22*23 24    16 17 18 19 20*21 22
 27*28 29 30             25 26 27 28 29 30       23 24 25 26 27 28 29*" "$none" -- --year=04
    check "--year of the current year" 0 "$("$pdate" --year=1405)" "$none" -- --year
    check "--year beyond the observed years" 1 "$none" \
        "pdate: outside the observed calendar's years: '3178'" -- --year=3178
    check "not a year" 2 "$none" "$(usage_error "not a Persian year: 'x'")" -- --year=x
    check "--year of three digits is as written" 0 "$("$pdate" --year=0078)" "$none" -- --year=078
    # The arithmetic calendar has no year 0 either (1 BC is the year -1).
    check "--year=0000, arithmetic" 2 "$none" "$(usage_error "not a Persian year: '0000'")" -- \
        --calendar=arithmetic --year=0000
    check "--month=0/5, arithmetic" 2 "$none" \
        "$(usage_error "not a Persian year and month: '-0/5'")" -- --calendar=arithmetic --month=-0/5
    check "--year with dates" 2 "$none" \
        "$(usage_error "--year takes no DATE operands (its YEAR goes after '=')")" -- --year 1404
    check "--year and --month" 2 "$none" "$(usage_error "--month and --year cannot be combined")" \
        -- --year --month
    check "-3 and --year" 2 "$none" "$(usage_error "-3 and --year cannot be combined")" -- -3 --year
    check "--month and -d" 2 "$none" "$(usage_error "--month cannot be combined with -d")" -- \
        --month -d today
    check "--month and a pattern" 2 "$none" \
        "$(usage_error "--month takes no +FORMAT or --format")" -- --month +%Y
    check "--year and --format" 2 "$none" \
        "$(usage_error "--year takes no +FORMAT or --format")" -- --format=%Y --year
    check "-3 and a pattern" 2 "$none" "$(usage_error "-3 takes no +FORMAT or --format")" -- \
        +%Y -3

    # Where the marks go: only where a terminal applying the bidirectional algorithm needs one.
    # A line of numbers begins with U+202D LEFT-TO-RIGHT OVERRIDE and has no other, a line of
    # initials with U+200E and U+202D; a title line begins with U+200E, and has one before each
    # year.
    "$pdate" -3 >"$work/raw" 2>"$work/err"
    local status=$?
    sed -n "1p;4p" "$work/raw" | sed "s/$lrm/|/g; s/$lro/>/g" >"$work/out"
    compare "a mark only where a line needs one" 0 \
" |      آذر |1405                دی |1405                بهمن |1405
 > 7  8  9 10 11 12 13     5  6  7  8  9 10 11     3  4* 5  6  7  8  9" \
        "$none" "$status" "-3, its first and fourth lines"
    "$pdate" --month --digits=arabic >"$work/raw" 2>"$work/err"
    status=$?
    sed -n "1,3p" "$work/raw" | sed "s/$lrm/|/g; s/$lro/>/g" >"$work/out"
    compare "marks with Arabic-Indic digits and today in brackets" 0 " |      دی |١٤٠٥
 |> ش  ی  د  س  چ  پ  ج
 >         [١] ٢* ٣  ٤" "$none" "$status" "--month --digits=arabic, its first lines"
    # The marks follow a line's first character, which VTE terminals need to store them with:
    # a week number, or today's bracket on a Saturday.
    PDATE_TODAY=2026-12-26 "$pdate" --month -w --digits=arabic >"$work/raw" 2>"$work/err"
    status=$?
    sed -n "4p" "$work/raw" | sed "s/$lrm/|/g; s/$lro/>/g" >"$work/out"
    compare "marks after a week number" 0 "٤>١  [٥] ٦  ٧  ٨  ٩ ١٠ ١١" "$none" "$status" \
        "--month -w --digits=arabic, its fourth line"
    PDATE_TODAY=2027-01-09 "$pdate" --month -j >"$work/raw" 2>"$work/err"
    status=$?
    sed -n "6p" "$work/raw" | sed "s/$lrm/|/g; s/$lro/>/g" >"$work/out"
    compare "marks after a bracket" 0 "[>295]296 297 298 299 300 301" "$none" "$status" \
        "--month -j, its sixth line"

    # Colour: today in reverse video, Fridays (and their initial) and holidays in red (1405/10/2
    # is 13 Rajab, the Birth of Imam Ali), no brackets and no marks.
    local e=$'\e'
    "$pdate" --month --color=always >"$work/raw" 2>"$work/err"
    status=$?
    sed -n "2,4p" "$work/raw" | sed "s/$lrm//g; s/$lro//g" >"$work/out"
    compare "--color=always" 0 "  ش  ی  د  س  چ  پ  $e[31mج$e[0m
           $e[7m1$e[0m  $e[31m2$e[0m  3  $e[31m4$e[0m
  5  6  7  8  9 10 $e[31m11$e[0m" "$none" "$status" "--month --color=always, lines 2 to 4"
    PDATE_TODAY=2026-12-25 "$pdate" --month --color >"$work/raw" 2>"$work/err"
    status=$?
    sed -n "3p" "$work/raw" | sed "s/$lrm//g; s/$lro//g" >"$work/out"
    compare "--color alone, today on a Friday" 0 "           1  $e[31m2$e[0m  3  $e[7;31m4$e[0m" "$none" \
        "$status" "--month --color, line 3"
    check_grid "--color=auto is no colour in a pipe" 0 "$("$pdate" --month --color=never |
        sed "s/$lrm//g; s/$lro//g")" "$none" -- --month --color=auto
    check "--color=never, the default in a pipe" 0 "$("$pdate" --month)" "$none" -- --month \
        --color=nev
    check "a bad --color" 2 "$none" \
        "$(usage_error "ambiguous value 'a' for --color (auto, always or never)")" -- --color=a

    # On a terminal (script gives one): colour unless NO_COLOR is set and not empty.
    if script -qc true /dev/null >/dev/null 2>&1; then
        local run="$pdate --month"
        script -qc "$run" /dev/null </dev/null | tr -d '\r' >"$work/raw"
        grep -c "$e\[" "$work/raw" >"$work/out"
        : >"$work/err"
        compare "auto on a terminal colours" 0 "5" "$none" 0 "--month on a terminal"
        NO_COLOR=1 script -qc "$run" /dev/null </dev/null | tr -d '\r' >"$work/raw"
        grep -c "$e\[" "$work/raw" >"$work/out"
        compare "NO_COLOR on a terminal" 0 "0" "$none" 0 "--month on a terminal, NO_COLOR=1"
        NO_COLOR= script -qc "$run" /dev/null </dev/null | tr -d '\r' >"$work/raw"
        grep -c "$e\[" "$work/raw" >"$work/out"
        compare "an empty NO_COLOR" 0 "5" "$none" 0 "--month on a terminal, NO_COLOR="
        NO_COLOR=1 script -qc "$run --color=always" /dev/null </dev/null | tr -d '\r' \
            >"$work/raw"
        grep -c "$e\[" "$work/raw" >"$work/out"
        compare "--color=always over NO_COLOR" 0 "5" "$none" 0 "--month --color=always, NO_COLOR"
        TERM=dumb script -qc "$run" /dev/null </dev/null | tr -d '\r' >"$work/raw"
        grep -c "$e\[" "$work/raw" >"$work/out"
        compare "no colour for a dumb terminal" 0 "0" "$none" 0 "--month on a terminal, TERM=dumb"
    else
        echo "note: no terminal from script(1) here, so --color=auto on a terminal is not tested" >&2
    fi
}

# Pipes and long lines.
pipes() {
    # A non-blocking pipe to a reader that starts late: pdate waits for it, nothing is lost.
    for ((i = 0; i < 40000; i++)); do printf '2024-03-20\n1403/1/1\n\n1387/5/24\n'; done >"$work/many"
    python3 - "$pdate" "$work/many" >"$work/out" 2>"$work/err" <<'EOF'
import os, subprocess, sys, time
pdate, many = sys.argv[1], sys.argv[2]
reader, writer = os.pipe()
os.set_blocking(writer, False)
with open(many, "rb") as source:
    child = subprocess.Popen([pdate, "-"], stdin=source, stdout=writer)
os.close(writer)
time.sleep(0.3)  # the pipe fills, and pdate's writes meet EAGAIN
lines = 0
with os.fdopen(reader, "rb") as pipe:
    for block in iter(lambda: pipe.read(65536), b""):
        lines += block.count(b"\n")
print(child.wait(), lines)
EOF
    compare "a non-blocking output pipe" 0 "0 160000" "$none" "$?" "- >non-blocking pipe"

    # The limit counts a line without its line end: 65535 bytes are read, with LF or CR LF.
    local max long blanks
    max=$(head -c 65535 /dev/zero | tr '\0' 7)
    input="$max"$'\r\n'"$max"$'\n'"$max"
    check "the longest line, with CR LF, LF or none" 1 $'\n\n' "$(for i in 1 2 3; do
        echo "pdate: not a date: '$max'"; done)" -- -
    input="${max}7"$'\r\n'"1387/5/24"$'\n'
    check "one byte more is too long" 1 $'\n2008-08-14' \
        "pdate: not a date (line too long): '${max:0:64}'..." -- -
    blanks=$(head -c 70000 /dev/zero | tr '\0' ' ')
    input="1387/5/24"$'\n'"$blanks"$'\r\n'"$blanks"$'\t'"$blanks"$'\n'"2024-03-20"$'\n'"$blanks"
    check "lines of blanks stay blank at any length" 0 $'2008-08-14\n\n\n1403/1/1\n' "$none" -- -
    long="$blanks"x
    input="$long"$'\n'
    check "blanks and then text" 1 "" \
        "pdate: not a date (line too long): '${blanks:0:64}'..." -- -
}

# The lunar Hijri calendar as Iran observes it (--hijri) and the official holidays (--holidays).
# Expected dates from the official calendars: 2026-12-23 is 13 Rajab 1448 (published, a
# Wednesday, the Birth of Imam Ali); 2025-03-31 is 1 Shawwal 1446 (Eid al-Fitr); 2026-03-21 is
# both 1405/1/1 and 1 Shawwal 1447; the record begins on 1265/1/1, 1848-11-28.
hijri() {
    check "--hijri of dates" 0 $'1448/7/13 (published)\n1446/10/1\n1447/10/1\n1447/10/1' "$none" \
        -- --hijri 2026-12-23 2025-03-31 2026-03-21 1405/1/1
    check "--hijri of today" 0 "1448/7/12 (published)" "$none" -- --hijri
    check "--hijri of -d, by a pattern" 0 "چهارشنبه ۱۳ رجب ۱۴۴۸ (published)" "$none" -- \
        --hijri -d tomorrow +'%A %-d %B %Y' --digits=persian
    input=$'1848-11-28\n1848-11-27\n'
    check "the first day of the record, and the day before" 1 $'1265/1/1\n' \
        "pdate: outside the lunar Hijri calendar's days: '1848-11-27'" -- --hijri -
    # The months after the published calendar are predicted: only the year is certain here.
    check "a predicted date" 0 "1482 (predicted)" "$none" -- --hijri +%Y 2060-01-01
    check "beyond the table" 1 "" "pdate: outside the lunar Hijri calendar's days: '2080-01-01'" \
        -- --hijri 2080-01-01
    check "--hijri and --month" 2 "$none" \
        "$(usage_error "--hijri cannot be combined with --month")" -- --hijri --month

    # 1404 as the official calendar lists it (two holidays on 1404/1/2 and on 1404/1/12).
    check_grid "--holidays of 1404" 0 "1404/1/1    جمعه      نوروز (Nowruz)
1404/1/2    شنبه      تعطیلات نوروز (Nowruz holiday)
1404/1/2    شنبه      شهادت امام علی (Martyrdom of Imam Ali)
1404/1/3    یکشنبه    تعطیلات نوروز (Nowruz holiday)
1404/1/4    دوشنبه    تعطیلات نوروز (Nowruz holiday)
1404/1/11   دوشنبه    عید فطر (Eid al-Fitr)
1404/1/12   سه‌شنبه    روز جمهوری اسلامی (Islamic Republic Day)
1404/1/12   سه‌شنبه    تعطیل عید فطر (Eid al-Fitr holiday)
1404/1/13   چهارشنبه  روز طبیعت (Nature Day (Sizdah Bedar))
1404/2/4    پنجشنبه   شهادت امام صادق (Martyrdom of Imam Sadiq)
1404/3/14   چهارشنبه  رحلت امام خمینی (Demise of Imam Khomeini)
1404/3/15   پنجشنبه   قیام ۱۵ خرداد (Uprising of 15 Khordad)
1404/3/16   جمعه      عید قربان (Eid al-Adha)
1404/3/24   شنبه      عید غدیر (Eid al-Ghadir)
1404/4/14   شنبه      تاسوعا (Tasua)
1404/4/15   یکشنبه    عاشورا (Ashura)
1404/5/23   پنجشنبه   اربعین (Arbaeen)
1404/5/31   جمعه      رحلت پیامبر و شهادت امام حسن (Demise of the Prophet and martyrdom of Imam Hasan)
1404/6/2    یکشنبه    شهادت امام رضا (Martyrdom of Imam Reza)
1404/6/10   دوشنبه    شهادت امام حسن عسکری (Martyrdom of Imam Hasan al-Askari)
1404/6/19   چهارشنبه  میلاد پیامبر و امام صادق (Birth of the Prophet and Imam Sadiq)
1404/9/3    دوشنبه    شهادت حضرت فاطمه (Martyrdom of Fatima)
1404/10/13  شنبه      ولادت امام علی (Birth of Imam Ali)
1404/10/27  شنبه      مبعث (Mab'ath)
1404/11/15  چهارشنبه  ولادت امام مهدی (Birth of Imam Mahdi)
1404/11/22  چهارشنبه  پیروزی انقلاب اسلامی (Victory of the Islamic Revolution)
1404/12/20  چهارشنبه  شهادت امام علی (Martyrdom of Imam Ali)
1404/12/29  جمعه      ملی شدن صنعت نفت (Nationalisation of the oil industry)" "$none" -- \
        --holidays=1404
    "$pdate" --holidays >"$work/raw" 2>"$work/err"
    local status=$?
    sed "s/$lrm//g" "$work/raw" | grep -E '^1405/(1/1|4/3|10/2) ' >"$work/out"
    compare "--holidays of the current year, published dates marked" 0 \
        "1405/1/1    شنبه      نوروز (Nowruz)
1405/1/1    شنبه      عید فطر (Eid al-Fitr)
1405/4/3    چهارشنبه  تاسوعا (Tasua) [published]
1405/10/2   چهارشنبه  ولادت امام علی (Birth of Imam Ali) [published]" "$none" "$status" \
        "--holidays, three of its days"
    "$pdate" --holidays=1440 >"$work/raw" 2>"$work/err"
    status=$?
    grep -c ' \[predicted\]$' "$work/raw" >"$work/out"
    grep -qv ')$\|\]$' "$work/raw" && status="$status, a line without a name"
    compare "--holidays of a predicted year: every lunar holiday marked" 0 "17" "$none" \
        "$status" "--holidays=1440, its predicted lines"
    "$pdate" --holidays=1405 +%m/%d --digits=persian >"$work/raw" 2>"$work/err"
    status=$?
    head -n 1 "$work/raw" | sed "s/$lrm//g" >"$work/out"
    compare "--holidays by a pattern, in Persian digits" 0 "۰۱/۰۱  شنبه      نوروز (Nowruz)" \
        "$none" "$status" "--holidays=1405 +%m/%d --digits=persian, its first line"
    check "a year without known holidays" 1 "$none" \
        "pdate: no official holidays are known for the year 1394 (they are for 1395 to 1455)" -- \
        --holidays=1394
    check "not a year" 2 "$none" "$(usage_error "not a Persian year: '14x'")" -- --holidays=14x
    check "--holidays with dates" 2 "$none" \
        "$(usage_error "--holidays takes no DATE operands (its YEAR goes after '=')")" -- \
        --holidays 1404
    check "--holidays and --month" 2 "$none" \
        "$(usage_error "--holidays and --month cannot be combined")" -- --holidays --month

    # The grid: 1405/1/1 is Nowruz and 1 Shawwal 1447 (one mark), the 25th is 25 Shawwal.
    check_grid "Farvardin 1405: two holidays on a day" 0 "$(cat <<'EOF'
     فروردین 1405
  ش  ی  د  س  چ  پ  ج
  1* 2* 3* 4* 5  6  7
  8  9 10 11 12*13*14
 15 16 17 18 19 20 21
 22 23 24 25*26 27 28
 29 30 31
EOF
)" "$none" -- --month=1405/1
}

# -d in GNU date's grammar, with a fixed now: 2026-12-22 08:30:15 in Tehran (+03:30), a
# Tuesday, 1405/10/1. Weekdays as GNU date counts them (a weekday alone is the day itself or
# the next one; next is the first after today, last the last before it): the Friday after is
# 2026-12-25 (1405/10/4), the one before 2026-12-18 (1405/9/27); the Tuesdays a week away are
# 2026-12-29 (1405/10/8) and 2026-12-15 (1405/9/24).
relative() {
    export PDATE_TODAY=2026-12-22T08:30:15 TZ=Asia/Tehran
    local cases=(
        "next friday|1405-10-04 00:00:00"
        "Friday|1405-10-04 00:00:00"
        "fri|1405-10-04 00:00:00"
        "last friday|1405-09-27 00:00:00"
        "tuesday|1405-10-01 00:00:00"
        "this tuesday|1405-10-01 00:00:00"
        "next tuesday|1405-10-08 00:00:00"
        "last tue|1405-09-24 00:00:00"
        "next saturday|1405-10-05 00:00:00"
        "2 days ago|1405-09-29 08:30:15"
        "3 weeks ago|1405-09-10 08:30:15"
        "-2 days ago|1405-10-03 08:30:15"
        "1 month ago|1405-09-01 08:30:15"
        "next week|1405-10-08 08:30:15"
        "last year|1404-10-01 08:30:15"
        "next month|1405-11-01 08:30:15"
        "now|1405-10-01 08:30:15"
        "today|1405-10-01 08:30:15"
        "tomorrow|1405-10-02 08:30:15"
        "yesterday 22:15|1405-09-30 22:15:00"
        "10:00 pm|1405-10-01 22:00:00"
        "12:00 am|1405-10-01 00:00:00"
        "12:30 pm|1405-10-01 12:30:00"
        "1404/1/1 08:30|1404-01-01 08:30:00"
        "1404/1/1 08:30:05 +1 day|1404-01-02 08:30:05"
        "1404/1/1 next friday|1404-01-08 00:00:00"
        "1404/1/1 friday|1404-01-01 00:00:00"
        "1403/6/31 +1 month|1403-07-30 00:00:00"
        "جمعه بعد|1405-10-04 00:00:00"
        "جمعه آینده|1405-10-04 00:00:00"
        "جمعه قبل|1405-09-27 00:00:00"
        "جمعه|1405-10-04 00:00:00"
        "سه شنبه بعد|1405-10-08 00:00:00"
        "سه‌شنبه|1405-10-01 00:00:00"
        "پنجشنبه گذشته|1405-09-26 00:00:00"
        "۳ روز پیش|1405-09-28 08:30:15"
        "3 روز بعد|1405-10-04 08:30:15"
        "۲ هفته دیگر|1405-10-15 08:30:15"
        "هفته بعد|1405-10-08 08:30:15"
        "ماه پیش|1405-09-01 08:30:15"
        "سال بعد|1406-10-01 08:30:15"
        "فردا|1405-10-02 08:30:15"
        "دیروز|1405-09-30 08:30:15"
        "امروز ۰۸:۰۰|1405-10-01 08:00:00"
        "پس‌فردا|1405-10-03 08:30:15"
        "۱۴۰۴/۱/۱ ۳ روز بعد|1404-01-04 00:00:00"
        "2 hours ago|1405-10-01 06:30:15"
        "10 hours|1405-10-01 18:30:15"
        "16 hours|1405-10-02 00:30:15"
        "-9 hours|1405-09-30 23:30:15"
        "90 minutes ago|1405-10-01 07:00:15"
        "15 seconds ago|1405-10-01 08:30:00"
        "۲ ساعت پیش|1405-10-01 06:30:15"
        "ساعت ۲۳:۰۰|1405-10-01 23:00:00"
        "1404/1/1 25 hours|1404-01-02 01:00:00"
    )
    local case phrase expected
    for case in "${cases[@]}"; do
        phrase=${case%%|*} expected=${case#*|}
        check "-d '$phrase'" 0 "$expected" "$none" -- -d "$phrase" +'%F %T'
    done
    local bad
    for bad in "next" "ago" "2 ago" "next friday friday" "10:00 11:00" "25:00" "8:61" \
        "13:00 pm" "جمعه شنبه" "۳ روزها پیش" "next blue moon"; do
        check "-d '$bad' is no date" 1 "$none" "pdate: not a date: $(quoted_sh "$bad")" -- -d "$bad"
    done

    # Lines of a batch read as -d reads its STRING when they are no date but have words, as
    # date -f reads each line as date -d does; a date with a blank after it is still none.
    input=$'tomorrow\n2 days ago\n1404/1/1 +10 days\nجمعه بعد\nbad\n2025-03-21\n2025-03-21 \n'
    check "relative lines in a batch" 1 $'1405/10/2\n1405/9/29\n1404/1/11\n1405/10/4\n\n1404/1/1\n' \
        $'pdate: not a date: \'bad\'\npdate: not a date: \'2025-03-21 \'' -- -
    input=$'next friday\n'
    check "relative lines by a pattern with the time" 0 "1405-10-04 00:00:00" "$none" -- \
        +'%F %T' -

    # Days, weeks and times against GNU date, which reads the same phrases after an ISO date.
    local phrase gnu
    # (After a time of day GNU date reads a sign as a time zone's, so no count here has one.)
    for phrase in "08:30:15 2 days ago" "08:30:15 3 weeks ago" "08:30:15 10 days" \
        "08:30:15 1 week ago" "08:30:15 1 day" "08:30:15 next week" "08:30:15 last week" \
        "08:30:15 tomorrow" "08:30:15 yesterday" "10:15" "23:59:59 1 day" "00:00 2 weeks ago" \
        "+400 days" "-3 weeks" "1 week ago 2 days ago" "08:30:15 36 hours ago" \
        "08:30:15 90 minutes" "23:59:59 1 second" "00:00 1 sec ago" "08:30:15 100000 seconds"; do
        gnu=$(date -d "2026-12-22 $phrase" -Iseconds)
        check "-d '2026-12-22 $phrase' as GNU date reads it" 0 "$gnu" "$none" -- \
            -d "2026-12-22 $phrase" -Iseconds
    done
    unset PDATE_TODAY TZ
    export PDATE_TODAY=2026-12-22 TZ=UTC
}

# The single quotes of a message, as pdate's quoted() writes text without escapes.
quoted_sh() {
    printf "'%s'" "$1"
}

# The time conversions, -I, -R, -u and --persian-iso against GNU date, in zones with and
# without summer time, at moments chosen around their edges.
clock() {
    local zone moment pdate_moment gnu ours sequence
    for zone in Asia/Tehran UTC America/New_York Asia/Kolkata Australia/Lord_Howe; do
        for moment in 2026-12-22T08:30:15 2025-03-21T00:00:00 2024-07-01T12:00:00 \
            2024-11-03T01:30:00 2000-01-01T23:59:59 1970-01-01T00:00:00; do
            export TZ=$zone PDATE_TODAY=$moment
            gnu=$(date -d "${moment/T/ }" +'%s %z %:z %Z %H %I %M %S %T %R %p')
            check "conversions at $moment in $zone" 0 "$gnu" "$none" -- \
                +'%s %z %:z %Z %H %I %M %S %T %R %p' --names=latin
            for sequence in date hours minutes seconds; do
                gnu=$(date -d "${moment/T/ }" -I"$sequence")
                check "-I$sequence at $moment in $zone" 0 "$gnu" "$none" -- -I"$sequence"
            done
            check "-R at $moment in $zone" 0 "$(date -d "${moment/T/ }" -R)" "$none" -- -R
            check "-u -Iseconds at $moment in $zone" 0 \
                "$(date -u -d "${moment/T/ }" -Iseconds)" "$none" -- -u -Iseconds
        done
    done
    export TZ=Asia/Tehran PDATE_TODAY=2026-12-22T08:30:15
    check "--persian-iso" 0 "1405-10-01T08:30:15+03:30" "$none" -- --persian-iso
    check "--persian-iso=minutes" 0 "1405-10-01T08:30+03:30" "$none" -- --persian-iso=min
    check "--persian-iso of a DATE" 0 "1404-01-01T00:00:00+03:30" "$none" -- --persian-iso 1404/1/1
    check "-I of a Persian DATE" 0 "2025-03-21" "$none" -- -I 1404/1/1
    check "-R of -d" 0 "Fri, 21 Mar 2025 10:00:00 +0330" "$none" -- -R -d '1404/1/1 10:00'
    check "%F is the Persian date" 0 "1405-10-01" "$none" -- +%F
    check "%D %x %X" 0 "10/01/05 1405/10/01 08:30:15" "$none" -- +'%D %x %X'
    check "%c in Latin names" 0 "Tue Dey  1 08:30:15 1405" "$none" -- +%c --names=latin
    check "%a %b: the full names where CLDR has no short ones" 0 "سه‌شنبه دی" "$none" -- +'%a %b'
    check "%I %p in Persian" 0 "08 ق.ظ" "$none" -- +'%I %p'
    check "%n and %t" 0 $'1405\n\t10' "$none" -- +'%Y%n%t%m'
    check "a time conversion for a DATE is midnight" 0 "1404/1/1 00:00" "$none" -- \
        +'%Y/%-m/%-d %H:%M' 2025-03-21
    check "%s of a Gregorian DATE; a Persian one gives its ISO date" 0 $'1742502600\n2025-03-22' \
        "$none" -- +%s 2025-03-21 1404/1/2
    check "%% before a conversion letter" 0 "%s %F" "$none" -- +'%%s %%F'
    check "-I and a pattern" 2 "$none" "$(usage_error "-I, -R and --persian-iso take no +FORMAT")" \
        -- -I +%Y
    check "a bad -I value" 2 "$none" \
        "$(usage_error "invalid value 'weeks' for --iso-8601 (date, hours, minutes or seconds)")" \
        -- --iso-8601=weeks
    export TZ=UTC PDATE_TODAY=2026-12-22
}

# cal's argument forms and options, laid out as ncal -b lays Gregorian months out: the same
# months (by their distance from the month asked for) in the same rows. Today is 1405/10/1.
cal() {
    # The months of a calendar, each as YEAR/MONTH, a row of blocks a line: from pdate's titles
    # in Latin names, and from ncal's.
    local persian_months="Farvardin Ordibehesht Khordad Tir Mordad Shahrivar Mehr Aban Azar Dey Bahman Esfand"
    local gregorian_months="January February March April May June July August September October November December"
    months_of() {  # NAMES YEAR: the title lines of a calendar on standard input, as offsets
        python3 -c '
import sys
names = sys.argv[1].split()
year, month = int(sys.argv[2]), int(sys.argv[3])
heading = None  # the year over titles without years of their own
for line in sys.stdin:
    words = line.replace("\u200e", " ").replace("\u202d", " ").split()
    if len(words) == 1 and words[0].isdigit():
        heading = int(words[0])
    found = []
    for i, w in enumerate(words):
        if w in names:
            y = int(words[i + 1]) if i + 1 < len(words) and words[i + 1].isdigit() else heading
            found.append((names.index(w) + 1, y))
    if found and all(y is not None for _, y in found):
        print(" ".join(str((y - year) * 12 + m - month) for m, y in found))
' "$@"
    }
    local args expected actual
    for args in "-3 3" "-1 3" "-A 2 -B 1 3" "-A 5 3" "-B 4 3" "-A 1 -B 1 12" "-j -3 3" \
        "-j -A 3 3" "-w -3 3" "-m 3" "3"; do
        # ncal reads MONTH YEAR (and -m MONTH) of the Gregorian calendar; pdate the same of the
        # Persian one.
        local operands=${args/%3/3 2025} y=2025
        [ "$args" = "-m 3" ] && operands="-m 3 2025"
        [ "$args" = "-A 1 -B 1 12" ] && operands="-A 1 -B 1 12 2025"
        local words=($operands)
        expected=$(ncal -b ${operands} | months_of "$gregorian_months" 2025 "${words[-2]}")
        actual=$("$pdate" --names=latin ${operands/2025/1405} |
            months_of "$persian_months" 1405 "${words[-2]}")
        printf '%s\n' "$actual" >"$work/out"
        : >"$work/err"
        compare "the months of '$args', as ncal -b shows them" 0 "$expected" "$none" 0 \
            "--names=latin $args"
    done

    # The forms that name the same calendar.
    local form
    for form in "10 1405|--month=1405/10" "1405|--year=1405" "-y 1405|--year=1405" "-y|--year" \
        "-m 2|--month=1405/2" "-m 2 1404|--month=1404/2" "-1|--month" "-3 10 1405|-3 --month=1405/10" \
        "۱۰ ۱۴۰۵|--month=1405/10" "0005|--year=0005"; do
        check_grid "pdate ${form%%|*} is pdate ${form#*|}" 0 \
            "$("$pdate" ${form#*|} | sed "s/$lrm//g; s/$lro//g")" "$none" -- ${form%%|*}
    done
    check_grid "DAY MONTH YEAR marks the day" 0 "       دی 1405
  ش  ی  د  س  چ  پ  ج
           1  2* 3  4
  5  6  7  8  9 10 11
 12 13 14 15 16*17 18
 19 20 21 22 23[24]25
 26 27 28 29 30" "$none" -- 24 10 1405
    # Years 1 to 99 are as written with four digits: 0005/1/1 is 0626-03-21, a Friday.
    check "0005/1/1 is 0626-03-21" 0 "0626-03-21" "$none" -- -d 0005/1/1 -I
    check "0005/1/1 is the weekday GNU date gives 0626-03-21" 0 "$(date -d 0626-03-21 +%A)" \
        "$none" -- -d 0005/1/1 +%A --names=latin
    "$pdate" --year=0005 | head -1 | sed "s/$lrm//g; s/ //g" >"$work/out"
    : >"$work/err"
    compare "--year=0005 is the year 5" 0 "0005" "$none" 0 "--year=0005"
    check "a two-digit --year is completed" 0 "$("$pdate" --year=1404)" "$none" -- --year=04
    # -j: Dey 1 is the 277th day (six months of 31 days, three of 30); -w: 1405/10/1, a Tuesday,
    # is in week 40 (1405 began on a Saturday, 2026-03-21).
    check_grid "-j numbers the days of the year" 0 "           دی 1405
   ش   ی   د   س   چ   پ   ج
            [277]278*279 280
 281 282 283 284 285 286 287
 288 289 290 291 292*293 294
 295 296 297 298 299 300 301
 302 303 304 305 306" "$none" -- -j
    check_grid "-w numbers the weeks" 0 "          دی 1405
     ش  ی  د  س  چ  پ  ج
40           [1] 2* 3  4
41   5  6  7  8  9 10 11
42  12 13 14 15 16*17 18
43  19 20 21 22 23 24 25
44  26 27 28 29 30" "$none" -- -w
    # Every week number of a year's grid is the engine's week of its days (from %U), every row
    # seven days from Saturday.
    "$pdate" -y -w 1404 | sed "s/$lrm//g; s/$lro//g" >"$work/grid"
    local weeks
    weeks=$(python3 - "$work/grid" <<'PY'
import sys, re
rows = [l.rstrip("\n") for l in open(sys.argv[1])]
weeks = set()
for line in rows:
    for block in range(3):
        part = line[block * 27:block * 27 + 25]
        m = re.match(r"^([ 0-9]{2}) ", part)
        if m and m.group(1).strip():
            weeks.add(int(m.group(1)))
print(" ".join(str(w) for w in sorted(weeks)))
PY
)
    printf '%s\n' "$weeks" >"$work/out"
    : >"$work/err"
    compare "-w: the weeks 1 to 53 of 1404, each once or more" 0 "$(seq -s ' ' 1 53)" "$none" 0 \
        "-y -w 1404"
    check_grid "-H marks a day as today, as ncal -H does" 0 "       دی 1405
  ش  ی  د  س  چ  پ  ج
           1  2* 3  4
  5  6  7  8  9 10 11
 12 13 14 15 16*17 18
 19 20 21 22 23[24]25
 26 27 28 29 30" "$none" -- -H 1405/10/24
    check "-H with an ISO date" 0 "$("$pdate" 24 10 1405)" "$none" -- --highlight=2027-01-14
    check "-H not a date" 1 "$none" "pdate: not a date: 'x'" -- -H x
    # Which days and which weeks, as ncal's rules have them: every day of the year's grids
    # stands in the column of its weekday (Saturday first; the weekday of its Gregorian date
    # from Python's calendar), each row is one week, and the week numbers count the rows from
    # the one holding 1 Farvardin, one a row (a row that a month shares with the next counted
    # once).
    local y
    for y in 1403 1404 1405; do
        "$pdate" -y -w --names=latin "$y" | sed "s/$lrm//g; s/$lro//g" >"$work/grid"
        seq 1 12 | while read -r m; do
            for d in $(seq 1 31); do echo "$y/$m/$d"; done
        done | "$pdate" - 2>/dev/null >"$work/gregorian"
        python3 - "$work/grid" "$work/gregorian" "$y" >"$work/out" <<'PY'
import datetime, sys
grid = open(sys.argv[1], encoding="utf-8").read().split("\n")
gregorian = open(sys.argv[2]).read().split("\n")
year = int(sys.argv[3])
problems = []
blocks = []  # (month, [(week, [(column, day)])])
month_row = 0
for line in grid:
    if "Sa Su Mo" in line:
        month_row += 1
        for b in range(3):
            blocks.append([3 * (month_row - 1) + b + 1, []])
        continue
    for b in range(3):
        part = line[b * 27:b * 27 + 25]
        if not part.strip() or not blocks or not part[:2].strip().isdigit():
            continue
        week = int(part[:2])
        cells = []
        for c in range(7):
            text = part[3 + 3 * c:3 + 3 * c + 3].strip("[]* ")
            if text.isdigit():
                cells.append((c, int(text)))
        blocks[len(blocks) - 3 + b][1].append((week, cells))
weeks_seen = []
placed = 0
for month, rows in blocks:
    for week, cells in rows:
        for column, day in cells:
            placed += 1
            iso = gregorian[(month - 1) * 31 + day - 1]
            g = datetime.date.fromisoformat(iso)
            if (g.weekday() + 2) % 7 != column:  # Monday 0 ... Saturday 5
                problems.append(f"{year}/{month}/{day} ({iso}) in column {column}")
        weeks_seen.append(week)
expected = 1
for previous, week in zip([None] + weeks_seen, weeks_seen):
    if previous is not None and week not in (previous, previous + 1):
        problems.append(f"week {week} after {previous}")
if not weeks_seen or weeks_seen[0] != 1:
    problems.append("the first row is not week 1")
if placed != sum(1 for g in gregorian if g):
    problems.append(f"{placed} days in the grids of a year of {sum(1 for g in gregorian if g)}")
print("\n".join(problems[:5]) if problems else "every day and week in place")
PY
        : >"$work/err"
        compare "the days and weeks of $y's grids" 0 "every day and week in place" "$none" 0 \
            "-y -w $y"
    done
    check "not a month" 2 "$none" "$(usage_error "not a month (1 to 12): '13'")" -- 13 1405
    check "not a day" 2 "$none" "$(usage_error "not a day (1 to 31): '32'")" -- 32 10 1405
    check "a day the month lacks" 1 "$none" "pdate: not a date: '1404/12/30'" -- 30 12 1404
    check "-m 13" 2 "$none" "$(usage_error "not a month (1 to 12): '13'")" -- -m 13
    check "-A without a count" 2 "$none" \
        "$(usage_error "option '-A' needs a count of months (0 to 1200), not 'x'")" -- -A x
    check "-y and -3" 2 "$none" "$(usage_error "-3 and -y cannot be combined")" -- -y -3
    check "a year outside the observed years" 1 "$none" \
        "pdate: outside the observed calendar's years: '3178'" -- 3178
    local rule
    for rule in observed arithmetic; do
        check "year 0, $rule" 2 "$none" "$(usage_error "not a Persian year: '0'")" -- \
            --calendar=$rule -y 0
        check "a month of year 0, $rule" 2 "$none" "$(usage_error "not a Persian year: '0'")" -- \
            --calendar=$rule 5 0
    done
}

# Every grid fits 80 columns in both bidi modes: counting the marks (as mlterm does, which
# gives each a cell) and not (as VTE does).
fit() {
    local view names digits mode n=0
    for view in "-1" "-3" "-y" "-3 -w" "-3 -j" "-y -w" "-y -j" "-y -j -w" "-A 11" "-3 -j -w"; do
        for names in persian dari pashto kurdish latin; do
            for digits in ascii persian arabic; do
                for mode in logical visual; do
                    n=$((n + 1))
                    echo "pdate $view --names=$names --digits=$digits --bidi=$mode" >"$work/fit$n.name"
                    PDATE_TODAY=2026-03-25 "$pdate" $view --names=$names --digits=$digits \
                        --bidi=$mode --color=always >"$work/fit$n"
                done
            done
        done
    done
    python3 - "$work" "$n" >"$work/out" <<'PY'
import re, sys
work, n = sys.argv[1], int(sys.argv[2])
for i in range(1, n + 1):
    text = re.sub("\x1b\\[[0-9;]*m", "", open(f"{work}/fit{i}", encoding="utf-8").read())
    lines = text.split("\n")
    # mlterm gives every character a cell, the marks too; VTE gives the marks none.
    counted = max(len(line) for line in lines)
    if counted > 80 or len(lines) < 8:
        print(open(f"{work}/fit{i}.name").read().strip(), counted, "columns")
PY
    : >"$work/err"
    compare "every grid within 80 columns" 0 "$none" "$none" 0 "($n grids)"
}

# --bidi=visual writes what FriBidi's own reordering of the logical lines gives (runs of
# blanks aside: each month's part is reordered on its own, so that a lam-alef ligature does
# not move the months after it).
bidi() {
    local view names digits
    for view in "-1" "-3" "-y" "-3 -w -j" "--holidays=1404"; do
        for names in persian dari pashto kurdish latin; do
            for digits in ascii persian arabic; do
                "$pdate" $view --names=$names --digits=$digits --bidi=logical |
                    fribidi --ltr --nopad --nobreak --clean | tr -s ' ' >"$work/expected"
                "$pdate" $view --names=$names --digits=$digits --bidi=visual | tr -s ' ' \
                    >"$work/out"
                : >"$work/err"
                compare "visual order of $view --names=$names --digits=$digits" 0 \
                    "$(cat "$work/expected")" "$none" 0 "$view --bidi=visual"
            done
        done
    done
    # A VTE terminal drops a mark that begins a line (it stores each with the character before
    # it, and there is none): the marks that are left must reorder the lines as all of them do.
    for view in "-1" "-3" "-y" "-3 -w" "-y -j -w" "-1 -j"; do
        for digits in ascii persian arabic; do
            for today in 2026-12-22 2026-12-26 2027-01-09; do
                PDATE_TODAY=$today "$pdate" $view --digits=$digits --bidi=logical |
                    fribidi --ltr --nopad --nobreak --clean >"$work/expected"
                PDATE_TODAY=$today "$pdate" $view --digits=$digits --bidi=logical |
                    sed "s/^\($lrm\|$lro\)*//" | fribidi --ltr --nopad --nobreak --clean >"$work/out"
                : >"$work/err"
                compare "VTE's order of $view --digits=$digits on $today" 0 \
                    "$(cat "$work/expected")" "$none" 0 "$view, the first marks dropped"
            done
        done
    done
    "$pdate" -3 --bidi=visual | grep -c $'\xe2\x80[\x8e\xad]' >"$work/out"
    : >"$work/err"
    compare "no marks in visual order" 0 "0" "$none" 0 "-3 --bidi=visual"
    # آذر shaped and reversed: its final reh, its isolated thal, its initial alef with madda.
    local azar=$'\xef\xba\xad\xef\xba\xab\xef\xba\x81'
    "$pdate" --bidi=visual --month=1405/9 | head -1 >"$work/out"
    compare "a Persian title in visual order" 0 "       $azar 1405" "$none" 0 \
        "--month=1405/9 --bidi=visual"
    # auto: visual only to a terminal TERM names as one without bidi, unless PDATE_BIDI says.
    if script -qc true /dev/null >/dev/null 2>&1; then
        local run="$pdate --month=1405/9 --color=never"
        TERM=xterm script -qc "$run" /dev/null </dev/null | tr -d '\r' | head -1 >"$work/out"
        compare "auto in xterm is visual" 0 "       $azar 1405" "$none" 0 "TERM=xterm"
        TERM=xterm PDATE_BIDI=logical script -qc "$run" /dev/null </dev/null | tr -d '\r' |
            head -1 >"$work/out"
        compare "PDATE_BIDI=logical overrides" 0 " $lrm      آذر ${lrm}1405" "$none" 0 "PDATE_BIDI"
        TERM=xterm-256color VTE_VERSION=7006 script -qc "$run" /dev/null </dev/null |
            tr -d '\r' | head -1 >"$work/out"
        compare "auto in a VTE terminal is logical" 0 " $lrm      آذر ${lrm}1405" "$none" 0 "VTE"
    fi
    # In colour too: the colour's sequences take no column (lines of numbers are the same in
    # both orders).
    local sgr=$'s/\e\\[[0-9;]*m//g'
    "$pdate" -3 --bidi=visual --color=always | sed "$sgr" | tail -n +3 >"$work/out"
    : >"$work/err"
    compare "visual order in colour keeps the columns" 0 \
        "$("$pdate" -3 --bidi=logical --color=always | sed "$sgr; s/$lrm//g; s/$lro//g" |
            tail -n +3)" "$none" 0 "-3 --bidi=visual --color=always"
    check "today's date by a pattern in visual order" 0 \
        "$("$pdate" +'%A %-d %B %Y' --bidi=logical | fribidi --ltr --nopad --nobreak --clean)" \
        "$none" -- +'%A %-d %B %Y' --bidi=visual
    check "-d's day in visual order, Hijri" 0 \
        "$("$pdate" --hijri -d 1405/11/1 +'%-d %B' --bidi=logical | fribidi --ltr --nopad --nobreak --clean)" \
        "$none" -- --hijri -d 1405/11/1 +'%-d %B' --bidi=visual
    check "a bad --bidi" 2 "$none" \
        "$(usage_error "invalid value 'x' for --bidi (auto, logical or visual)")" -- --bidi=x
}

# Name sets, from --names or the locale's LC_TIME.
names() {
    check "--names=latin" 0 "Friday 1 Farvardin 1404" "$none" -- --names=latin +'%A %-d %B %Y' 2025-03-21
    check "--names=dari" 0 "جمعه 1 حمل 1404" "$none" -- --names=dari +'%A %-d %B %Y' 2025-03-21
    check "--names=pashto" 0 "جمعه 1 وری 1404" "$none" -- --names=pash +'%A %-d %B %Y' 2025-03-21
    check "--names=kurdish" 0 "ھەینی 1 خاکەلێوە 1404" "$none" -- --names=kurdish +'%A %-d %B %Y' 2025-03-21
    LC_ALL= LC_TIME=fa_AF.UTF-8 check "LC_TIME=fa_AF is Dari" 0 "حمل" "$none" -- +%B 2025-03-21
    LC_ALL= LANG=ps_AF.UTF-8 check "LANG=ps_AF is Pashto" 0 "وری" "$none" -- +%B 2025-03-21
    LC_ALL=ckb_IQ.UTF-8 check "LC_ALL=ckb_IQ is Kurdish" 0 "خاکەلێوە" "$none" -- +%B 2025-03-21
    LC_ALL=en_US.UTF-8 check "an English locale keeps Persian names" 0 "فروردین" "$none" -- \
        +%B 2025-03-21
    LC_ALL=fa_AF.UTF-8 check "--names over the locale" 0 "Farvardin" "$none" -- --names=latin \
        +%B 2025-03-21
    check_grid "a month in Latin names" 0 "    Farvardin 1404
 Sa Su Mo Tu We Th Fr
                    1*
  2* 3* 4* 5  6  7  8
  9 10 11*12*13*14 15
 16 17 18 19 20 21 22
 23 24 25 26 27 28 29
 30 31" "$none" -- --names=latin --month=1404/1
    check "Latin names of the Hijri months" 0 "13 Rajab 1448" "$none" -- --hijri --names=latin \
        --no-source +'%-d %B %Y' 2026-12-23
    check "a bad --names" 2 "$none" \
        "$(usage_error "invalid value 'x' for --names (persian, dari, pashto, kurdish or latin)")" \
        -- --names=x
}

# A dashed date with a year people write as a Persian year is Gregorian, as ISO 8601 has it,
# with a note once; --input decides.
dashed() {
    check "1404-01-01 is Gregorian, said once" 0 $'0782/10/10\n0782/10/11' \
        "pdate: note: '1404-01-01' is read as a Gregorian date, as ISO 8601 writes them; as a Persian date 1404/1/1 is 2025-03-21 (--input=persian reads it so)" \
        -- 1404-01-01 1404-01-02
    check "no note for other years" 0 "1404/1/1" "$none" -- 2025-03-21
    check "--input=persian" 0 "2025-03-21" "$none" -- --input=persian 1404-01-01
    check "--input=gregorian: no note" 0 "0782/10/10" "$none" -- --input=gregorian 1404-01-01
    check "--input=gregorian with slashes and short fields" 0 "1404/1/1" "$none" -- \
        --input=gregorian 2025/3/21
    check "--input=gregorian reads YEAR/MONTH/DAY as Gregorian" 0 "0782/10/8" "$none" -- \
        --input=gregorian 1403/12/30
    check "--input=gregorian refuses what is no Gregorian date" 1 "" \
        "pdate: not a date: '1403/13/1'" -- --input=gregorian 1403/13/1
    check "the note for -d" 0 "0782/10/10" \
        "pdate: note: '1404-01-01' is read as a Gregorian date, as ISO 8601 writes them; as a Persian date 1404/1/1 is 2025-03-21 (--input=persian reads it so)" \
        -- -d 1404-01-01
    # 1404-12-30 is 364 days after 1404-01-01 (782/10/10) in a leap year, 1405-01-01 366.
    check "the note when the Persian reading is no day" 0 "0783/10/9" \
        "pdate: note: '1404-12-30' is read as a Gregorian date, as ISO 8601 writes them; as a Persian date it is no day (--input=persian reads it so)" \
        -- 1404-12-30
    input=$'1404-01-01\n1405-01-01\n'
    check "once in a batch" 0 $'0782/10/10\n0783/10/11' \
        "pdate: note: '1404-01-01' is read as a Gregorian date, as ISO 8601 writes them; as a Persian date 1404/1/1 is 2025-03-21 (--input=persian reads it so)" -- -
    # Years below 1000 are written with four digits and read back as written: every written
    # form reads back to its day, and 0078 is not 1378.
    local year written
    for year in 0005/1/1 0078/10/11 0999/12/29; do
        written=$("$pdate" "$year")
        check "$year reads back" 0 "$year" "$none" -- "$written"
    done
    check "day first, a four-digit year" 0 "$("$pdate" 0078/10/11)" "$none" -- 11/10/0078
    check "78/10/11 is 1378/10/11" 0 "2000-01-01" "$none" -- 78/10/11
    check "a signed year" 0 "-0005/1/1" "$none" -- --calendar=arithmetic \
        "$("$pdate" --calendar=arithmetic -- -0005/1/1)"
    check "a three-digit year is as written, as four digits are" 0 "$("$pdate" 0099/1/1)" \
        "$none" -- 099/1/1
    check "day first, a three-digit year" 0 "$("$pdate" 0099/1/1)" "$none" -- 1/1/099
    check "a signed day after a four-digit year" 0 "$("$pdate" 1404/1/5)" "$none" -- 1404/1/+5
    check "--hijri --no-source" 0 "1448/8/12" "$none" -- --hijri --no-source -d 1405/11/1
    check "--hijri with the source" 0 "1448/8/12 (published)" "$none" -- --hijri -d 1405/11/1
    check "%o writes the source" 0 "12 published" "$none" -- --hijri +'%-d %o' -d 1405/11/1
    check "%o of an observed month" 0 "observed" "$none" -- --hijri +%o 2025-03-21
    check "%o without --hijri" 2 "$none" \
        "$(usage_error "the pattern '%o' has an unknown conversion '%o'")" -- +%o
    check "--no-source without --hijri" 2 "$none" "$(usage_error "--no-source is for --hijri")" \
        -- --no-source
}

# --holidays for calendar programs: the ICS parsed back by python3-icalendar, the JSON and CSV
# by Python's own readers, each against the text list.
exports() {
    "$pdate" --holidays=1404 --names=latin >"$work/text"
    "$pdate" --holidays=1404 --output=ics >"$work/h.ics"
    "$pdate" --holidays=1404 --output=json >"$work/h.json"
    "$pdate" --holidays=1404 --output=csv >"$work/h.csv"
    # Debian's Python, which python3-icalendar is installed for.
    local python=python3
    [ -x /usr/bin/python3 ] && python=/usr/bin/python3
    "$python" - "$work" >"$work/out" 2>"$work/err" <<'PY'
import csv, datetime, json, sys
import icalendar
work = sys.argv[1]
text = [l for l in open(f"{work}/text", encoding="utf-8").read().splitlines() if l]
raw = open(f"{work}/h.ics", "rb").read()
problems = []
if b"\r\n" not in raw or raw.replace(b"\r\n", b"").find(b"\n") >= 0:
    problems.append("lines do not all end in CRLF")
if any(len(l) > 75 for l in raw.split(b"\r\n")):
    problems.append("a line longer than 75 octets")
calendar = icalendar.Calendar.from_ical(raw)
events = [c for c in calendar.walk("VEVENT")]
if len(events) != len(text):
    problems.append(f"{len(events)} events for {len(text)} holidays")
uids = [str(e["UID"]) for e in events]
if len(set(uids)) != len(uids):
    problems.append("UIDs repeat")
rows = json.load(open(f"{work}/h.json", encoding="utf-8"))
table = list(csv.DictReader(open(f"{work}/h.csv", encoding="utf-8", newline="")))
for event, row, line, record in zip(events, rows, text, table):
    start = event["DTSTART"].dt
    end = event["DTEND"].dt
    if not isinstance(start, datetime.date) or isinstance(start, datetime.datetime):
        problems.append(f"{event['UID']}: not an all-day event")
    if end - start != datetime.timedelta(days=1):
        problems.append(f"{event['UID']}: not one day")
    if start.isoformat() != row["date"] or record["date"] != row["date"]:
        problems.append(f"{row['date']}: the ICS, JSON and CSV disagree")
    summary = str(event["SUMMARY"])
    if row["persian_name"] not in summary or row["english_name"] not in summary:
        problems.append(f"{row['date']}: summary {summary}")
    if row["english_name"] not in line or row["persian_date"].replace("-0", "/").replace("-", "/") not in line.replace("/0", "/"):
        problems.append(f"{row['date']}: not the text line {line}")
    for source in ("published", "predicted"):
        if (source in str(event["DESCRIPTION"])) != (row["source"] == source) or \
           (f"[{source}]" in line) != (row["source"] == source):
            problems.append(f"{row['date']}: the source {source}")
    if record["persian_name"] != row["persian_name"] or record["source"] != (row["source"] or ""):
        problems.append(f"{row['date']}: CSV {record}")
print("\n".join(problems) if problems else f"{len(events)} holidays agree")
PY
    compare "ICS, JSON and CSV parsed back" 0 "$(grep -c . "$work/text") holidays agree" "$none" \
        "$?" "--holidays=1404 --output=ics|json|csv"
    PDATE_TODAY=2027-01-05 "$pdate" --holidays=1404 --output=ics | grep UID >"$work/out"
    compare "the UIDs stay the same on another day" 0 "$(grep UID "$work/h.ics")" "$none" 0 \
        "--holidays=1404 --output=ics"
    "$pdate" --holidays=1404 --output=ics | tr -d '\r' | sed -n '/^BEGIN:VEVENT/,/^END:VEVENT/p' |
        head -10 >"$work/out"
    : >"$work/err"
    compare "an ICS event" 0 "BEGIN:VEVENT
UID:20250321-nowruz@holidays.persiandate
DTSTAMP:20261222T000000Z
DTSTART;VALUE=DATE:20250321
DTEND;VALUE=DATE:20250322
SUMMARY;LANGUAGE=fa:نوروز (Nowruz)
DESCRIPTION:1404-01-01: Nowruz\, an official holiday in Iran
CATEGORIES:HOLIDAY
TRANSP:TRANSPARENT
END:VEVENT" "$none" 0 "--holidays=1404 --output=ics"
    check "--output without --holidays" 2 "$none" "$(usage_error "--output is for --holidays")" \
        -- --output=ics
}

# Input quoted in messages: the bidirectional controls and other invisible characters escaped,
# in every message that quotes input.
hardening() {
    local c code
    for code in 202A 202B 202C 202D 202E 2066 2067 2068 2069 200E 200F 2028 2029 00AD FEFF 061C; do
        c=$(python3 -c "import sys; sys.stdout.write(chr(0x$code))")
        check "U+$code in -d" 1 "$none" "pdate: not a date: 'x\\u${code}y'" -- -d "x${c}y"
        check "U+$code in a DATE" 1 "" "pdate: not a date: 'x\\u${code}y'" -- "x${c}y"
    done
    c=$'\xe2\x80\xae'
    check "in a pattern" 2 "$none" \
        "$(usage_error "the pattern '%Q\\u202E' has an unknown conversion '%Q'")" -- +"%Q$c"
    check "in an option's value" 2 "$none" \
        "$(usage_error "invalid value 'x\\u202E' for --calendar (observed or arithmetic)")" -- \
        --calendar="x$c"
    check "in an option" 2 "$none" "$(usage_error "unknown option '--x\\u202E'")" -- --x"$c"
    input="1404/1/1${c}x"$'\n'
    check "in a batch line" 1 "" "pdate: not a date: '1404/1/1\\u202Ex'" -- -
    check "in a --month value" 2 "$none" "$(usage_error "not a Persian year and month: '\\u202E1'")" \
        -- --month="${c}1"
}

# pdate and the engine agree on every day from 1900 to 2100, in both rules: the Persian date,
# the weekday, the day of the year and the week of the year.
engine() {
    local engine_days=$4 rule
    for rule in observed arithmetic; do
        "$engine_days" --from 1900 --to 2100 --rule "$rule" >"$work/engine.csv"
        python3 - "$work/engine.csv" "$work/days" "$work/expected" <<'PY'
import csv, datetime, sys
rows = list(csv.DictReader(open(sys.argv[1])))
epoch = datetime.date(1970, 1, 1)
with open(sys.argv[2], "w") as days, open(sys.argv[3], "w") as expected:
    for r in rows:
        days.write((epoch + datetime.timedelta(days=int(r["day"]))).isoformat() + "\n")
        expected.write(f'{r["year"]} {r["month"]} {r["day_of_month"]} {r["weekday"]} '
                       f'{r["day_of_year"]} {int(r["week"])}\n')
PY
        "$pdate" --calendar="$rule" --input=gregorian +'%Y %-m %-d %u %-j %U' -f "$work/days" |
            sed 's/ 0\([0-9]\)$/ \1/' >"$work/out" 2>"$work/err"
        local status=$?
        cmp -s "$work/out" "$work/expected" ||
            status="$status, $(diff "$work/out" "$work/expected" | head -3 | tr '\n' ' ')"
        : >"$work/out"
        compare "every day of 1900 to 2100, $rule" 0 "$none" "$none" "$status" "--calendar=$rule"
    done
}

# Every example of the README's pdate section runs as written and prints what it shows (marks
# aside), on 2026-12-22 at 08:30 in Tehran unless its comment names another day.
readme() {
    python3 - "$pdate" "$(dirname "$0")/../../README.md" >"$work/out" 2>"$work/err" <<'PY'
import os, re, subprocess, sys
pdate, readme = sys.argv[1], sys.argv[2]
text = open(readme, encoding="utf-8").read()
section = text[text.index("## The command line: `pdate`"):]
section = section[:section.index("\n## ", 1)]
problems, count = [], 0
for block in re.findall(r"```sh\n(.*?)```", section, re.S):
    lines = block.splitlines()
    indent = len(lines[0]) - len(lines[0].lstrip())
    lines = [l[indent:] for l in lines]
    i = 0
    while i < len(lines):
        command = lines[i][2:]
        i += 1
        expected = []
        while i < len(lines) and not lines[i].startswith("$ "):
            expected.append(lines[i])
            i += 1
        day = re.search(r"# on (\d{4}-\d\d-\d\d)", command)
        env = dict(os.environ, LC_ALL="C", TZ="Asia/Tehran",
                   PDATE_TODAY=day.group(1) if day else "2026-12-22T08:30:00")
        shell = command.replace("build/pdate/pdate", pdate)
        while expected and not expected[-1].strip():
            expected.pop()
        run = subprocess.run(["bash", "-c", "exec 2>&1\n" + shell], env=env, capture_output=True)
        got = run.stdout.decode("utf-8").replace("\u200e", "").replace("\u202d", "")
        got = got.replace("\r", "")
        count += 1
        if got.rstrip("\n").split("\n") != expected:
            problems.append(f"$ {command}\nexpected:\n" + "\n".join(expected) + "\ngot:\n" + got)
print("\n".join(problems) if problems else f"{count} examples as shown")
PY
    local examples
    examples=$(sed -n '/^## The command line: `pdate`/,/^## The calendar/p' \
        "$(dirname "$0")/../../README.md" | grep -c '^ *\$ ')
    compare "the README's examples" 0 "$examples examples as shown" "$none" "$?" "(README.md)"
}

"$group" "$@"
echo "$group: $checks checks, $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
