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
usage_lines="Usage: pdate [OPTION]... [DATE | -]...
   or: pdate [OPTION]... --month[=YEAR/MONTH]"
usage_tail="$usage_lines
Try 'pdate --help' for more information."

forms() {
    check "today alone" 0 "1405/10/1" "$none" --
    check "today with a pattern" 0 "سه‌شنبه ۱ دی ۱۴۰۵" "$none" -- -f '%A %-d %B %Y' --digits=persian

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
        -f '%A %-d %B %Y' --digits=persian 2025-03-21
    check "Arabic-Indic output" 0 "١٤٠٣/١/١" "$none" -- --digits=arabic 2024-03-20
    check "names as the library lists them" 0 "فروردين" "$none" -- -f %B --letters=as-defined \
        2024-03-20
    check "names with Persian letters" 0 "یکشنبه" "$none" -- -f %A 2024-03-24
    check "two-digit month and day" 0 "1403-01-01" "$none" -- -f %Y-%m-%d 2024-03-20
    check "day of the year" 0 $'366\n001' "$none" -- -f %j 2025-03-20 2025-03-21
    check "day of the year, arithmetic" 0 "366" "$none" -- -f %j --calendar=arithmetic 2026-03-20
    check "-fPATTERN" 0 "1403" "$none" -- -f%Y 2024-03-20
    check "--format PATTERN" 0 "1" "$none" -- --format %-m 2024-03-20
    check "an abbreviated option" 0 "1403" "$none" -- --form=%Y 2024-03-20
    check "%% is a percent sign" 0 "100%" "$none" -- -f '100%%' 2024-03-20
    check "the empty pattern" 0 "" "$none" -- -f '' 2024-03-20
    check "ISO output is ASCII" 0 "2024-03-20" "$none" -- --digits=persian 1403/1/1
    check "a date after --" 0 "-667/12/24" "$none" -- --calendar=arithmetic -- -0044-03-15
    check "year 0 is 1 BC" 0 "-622/1/1" "$none" -- --calendar=arithmetic 0000-03-21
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
    check "observed 1404/12/30 is no day" 1 "" "pdate: not a date: 1404/12/30" -- \
        --calendar=observed 1404/12/30
    check "arithmetic 2025-03-20" 0 "1404/1/1" "$none" -- --calendar=arithmetic 2025-03-20
    check "arithmetic 2025-03-21" 0 "1404/1/2" "$none" -- --calendar=arithmetic 2025-03-21
    check "arithmetic 2025-03-19" 0 "1403/12/29" "$none" -- --calendar arithmetic 2025-03-19
    check "arithmetic 1404/12/30" 0 "2026-03-20" "$none" -- --cal=arithmetic 1404/12/30
    check "arithmetic 1403/12/30 is no day" 1 "" "pdate: not a date: 1403/12/30" -- \
        --calendar=arithmetic 1403/12/30
    check "the last option counts" 0 "1404/1/1" "$none" -- --calendar=observed \
        --calendar=arithmetic 2025-03-20
    check "before the observed years" 1 "" \
        "pdate: outside the observed calendar's years: 0500-01-01" -- 0500-01-01
    check "the same under the arithmetic calendar" 0 "-123/10/11" "$none" -- \
        --calendar=arithmetic 0500-01-01
    check "after the observed years" 1 "" \
        "pdate: outside the observed calendar's years: 9378/10/13" -- 9378/10/13
    check "beyond the last Persian year" 1 "" \
        "pdate: outside 32-bit years: +2147483647-12-31" -- --calendar=arithmetic \
        +2147483647-12-31
}

batch() {
    input=$'2024-03-20\n\n1387/5/24\r\nnot a date\n \t \n24/5/87\n2025-02-29\n1402/12/29'
    check "a batch with bad and blank lines" 1 \
        $'1403/1/1\n\n2008-08-14\n\n\n2008-08-14\n\n2024-03-19' \
        $'pdate: not a date: not a date\npdate: not a date: 2025-02-29' -- -

    printf '1387/5/24\nbad\n2024-03-20\n' | "$pdate" - >"$work/out" 2>&1
    local status=$?
    : >"$work/err"
    compare "messages in their place among the results" 1 \
        $'2008-08-14\npdate: not a date: bad\n\n1403/1/1' "$none" "$status" "- 2>&1"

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
    check "text that is not UTF-8" 1 $'\n2008-08-14' $'pdate: not a date: \xff\xfe/5/24' -- -
    printf '13\x0087/5/24\n' >"$work/in"
    "$pdate" - <"$work/in" >"$work/out" 2>"$work/err"
    status=$?
    printf 'pdate: not a date: 13\x0087/5/24\n' >"$work/expected"
    cmp -s "$work/err" "$work/expected" || status="$status, wrong message"
    : >"$work/err"
    compare "a NUL inside a line" 1 "" "$none" "$status" "- <'13\\087/5/24'"

    local long
    long=$(head -c 70000 /dev/zero | tr '\0' 7)
    input="1387/5/24"$'\n'"$long"$'\n'"2024-03-20"$'\n'
    check "an overlong line" 1 $'2008-08-14\n\n1403/1/1' \
        "pdate: not a date (line too long): ${long:0:64}..." -- -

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
    compare "each result as soon as its line is read" 1 $'1403/1/1\npdate: not a date: bad' \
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
    check "not a date among dates" 1 $'\n1403/1/1' "pdate: not a date: foo" -- foo 2024-03-20
    check "every bad date reported" 1 $'\n\n\n\n\n\n\n' "pdate: not a date: 2025-02-29
pdate: not a date: 2025-13-01
pdate: not a date: 2025-3-21
pdate: not a date: 25-03-21
pdate: not a date: 2024-03-20 
pdate: not a date: 1403/13/1
pdate: not a date: 1403/1/32
pdate: not a date: " -- 2025-02-29 2025-13-01 2025-3-21 25-03-21 '2024-03-20 ' 1403/13/1 \
        1403/1/32 ''
    check "ISO takes ASCII digits only" 1 "" "pdate: not a date: ۲۰۲۵-۰۳-۲۱" -- '۲۰۲۵-۰۳-۲۱'
    check "years beyond 32 bits" 1 $'\n' \
        $'pdate: not a date: +2147483648-01-01\npdate: not a date: -2147483649-01-01' -- \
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
    check "-f without a pattern" 2 "$none" "$(usage_error "option '-f' needs a pattern")" -- \
        2024-03-20 -f
    check "an unknown conversion" 2 "$none" \
        "$(usage_error "the pattern '%q 100%%' has an unknown conversion '%q'")" -- \
        -f '%q 100%%' 2024-03-20
    check "a % at the end" 2 "$none" \
        "$(usage_error "the pattern '%Y%' has an unknown conversion '%'")" -- -f '%Y%' 2024-03-20
    check "a pattern that is not UTF-8" 2 "$none" \
        "$(usage_error $'the pattern \'%Y\xff\' is not well-formed UTF-8')" -- -f $'%Y\xff' 2024-03-20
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
        "pdate: outside the observed calendar's years: 3178/1" -- --month=3178/1
    # 3178/1/1 of the arithmetic calendar is 3799-03-20, a Wednesday.
    check "the same month, arithmetic" 0 \
"     فروردین 3178
  ش  ی  د  س  چ  پ  ج
              1  2  3
  4  5  6  7  8  9 10
 11 12 13 14 15 16 17
 18 19 20 21 22 23 24
 25 26 27 28 29 30 31" "$none" -- --calendar=arithmetic --month=3178/1
    PDATE_TODAY=tomorrow check "a bad PDATE_TODAY" 2 "$none" \
        "$(usage_error "PDATE_TODAY is not a date from 0100-01-01 to 9999-12-31: 'tomorrow'")" --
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

month() {
    PDATE_TODAY=2025-03-20 check "Esfand 1403, observed, 30 days, today marked" 0 \
"      اسفند 1403
  ش  ی  د  س  چ  پ  ج
              1  2  3
  4  5  6  7  8  9 10
 11 12 13 14 15 16 17
 18 19 20 21 22 23 24
 25 26 27 28 29[30]" "$none" -- --month=1403/12
    check "Esfand 1404, observed, 29 days" 0 \
"      اسفند 1404
  ش  ی  د  س  چ  پ  ج
                    1
  2  3  4  5  6  7  8
  9 10 11 12 13 14 15
 16 17 18 19 20 21 22
 23 24 25 26 27 28 29" "$none" -- --month=1404/12
    check "Esfand 1404, arithmetic, 30 days" 0 \
"      اسفند 1404
  ش  ی  د  س  چ  پ  ج
                 1  2
  3  4  5  6  7  8  9
 10 11 12 13 14 15 16
 17 18 19 20 21 22 23
 24 25 26 27 28 29 30" "$none" -- --calendar=arithmetic --month=1404/12
    check "the current month by default" 0 \
"       دی 1405
  ش  ی  د  س  چ  پ  ج
          [1] 2  3  4
  5  6  7  8  9 10 11
 12 13 14 15 16 17 18
 19 20 21 22 23 24 25
 26 27 28 29 30" "$none" -- --month
    PDATE_TODAY=2026-12-31 check "a two-digit today" 0 \
"       دی 1405
  ش  ی  د  س  چ  پ  ج
           1  2  3  4
  5  6  7  8  9[10]11
 12 13 14 15 16 17 18
 19 20 21 22 23 24 25
 26 27 28 29 30" "$none" -- --month
    PDATE_TODAY=2027-01-09 check "today on a Saturday, Persian digits" 0 \
"       دی ۱۴۰۵
  ش  ی  د  س  چ  پ  ج
           ۱  ۲  ۳  ۴
  ۵  ۶  ۷  ۸  ۹ ۱۰ ۱۱
 ۱۲ ۱۳ ۱۴ ۱۵ ۱۶ ۱۷ ۱۸
[۱۹]۲۰ ۲۱ ۲۲ ۲۳ ۲۴ ۲۵
 ۲۶ ۲۷ ۲۸ ۲۹ ۳۰" "$none" -- --month --digits=persian
    check "letters as defined, Arabic-Indic digits, a typed two-digit year" 0 \
"     فروردين ١٤٠٤
  ش  ي  د  س  چ  پ  ج
                    ١
  ٢  ٣  ٤  ٥  ٦  ٧  ٨
  ٩ ١٠ ١١ ١٢ ١٣ ١٤ ١٥
 ١٦ ١٧ ١٨ ١٩ ٢٠ ٢١ ٢٢
 ٢٣ ٢٤ ٢٥ ٢٦ ٢٧ ٢٨ ٢٩
 ٣٠ ٣١" "$none" -- --month='۰۴/۱' --digits=arabic --letters=as-defined
}

help() {
    "$pdate" --help >"$work/out" 2>"$work/err"
    local status=$? missing=""
    for option in --calendar=RULE observed arithmetic "-f, --format=PATTERN" --digits=SCRIPT \
        --letters=LETTERS "--month[=YEAR/MONTH]" --help --version; do
        grep -qF -- "$option" "$work/out" || missing+=" $option"
    done
    [ -z "$missing" ] || status="$status, not mentioned:$missing"
    cp "$work/out" "$work/help"
    head -n 2 "$work/help" >"$work/out"
    compare "--help: the usage lines first, every option" 0 "$usage_lines" "$none" "$status" \
        "--help"
    check "--help ends the reading" 0 "$(cat "$work/help")" "$none" -- --help --frobnicate
    check "--version" 0 "pdate (PersianDate) $version" "$none" -- --version

    # The manual documents every option too.
    missing=""
    for option in '\-\-calendar' '\-f' '\-\-format' '\-\-digits' '\-\-letters' '\-\-month' \
        '\-\-help' '\-\-version' PDATE_TODAY; do
        grep -qF -- "$option" "$(dirname "$0")/../pdate.1" || missing+=" $option"
    done
    : >"$work/out" >"$work/err"
    compare "pdate.1 documents every option" 0 "$none" "$none" "0${missing:+, missing:$missing}" \
        "(the manual)"
}

"$group"
echo "$group: $checks checks, $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
