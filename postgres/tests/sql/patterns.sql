-- SPDX-License-Identifier: MIT
-- Patterns: reading by pattern (persian_to_date's pattern argument), a pattern without a
-- conversion refused, and hostile patterns: a text too long for PostgreSQL refused at once
-- with 54000, and a long call cancelled by statement_timeout.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_to_date('30 اسفند 1403', pattern => '%-d %B %Y')$$),
  ($$persian_to_date('30 Esfand 1403', pattern => '%-d %B %Y')$$),       -- any name set
  ($$persian_to_date('۳۰ اسفند ۱۴۰۳', pattern => '%-d %B %Y')$$),       -- Persian digits
  ($$persian_to_date('1 حمل 1404', pattern => '%-d %B %Y')$$),           -- Dari
  ($$persian_to_date('1403-12-30', pattern => '%Y-%m-%d')$$),
  ($$persian_to_date('14031230', pattern => '%Y%m%d')$$),
  ($$persian_to_date('1403/366', pattern => '%Y/%j')$$),
  ($$persian_to_date('0078/10/11', pattern => '%Y/%m/%d')$$),            -- a year as written
  ($$persian_to_date('30 اسفند 1403', 'arithmetic', '%-d %B %Y')$$),     -- 1403 has 29 there
  ($$persian_to_date('03/12/30', 1400, pattern => '%y/%m/%d')$$),
  ($$persian_to_date('03/12/30', pattern => '%y/%m/%d')$$),              -- %y needs a year
  ($$persian_to_date('3178/1/1', pattern => '%Y/%-m/%-d')$$),            -- after the observed years
  ($$persian_to_date('3178/1/1', 'arithmetic', '%Y/%-m/%-d')$$),
  ($$persian_to_date('1403/12/30', pattern => '%d/%m/%Y')$$),            -- does not match
  ($$persian_to_date('1403/12', pattern => '%Y/%m')$$),                  -- no day
  ($$persian_to_date('جمعه 1404/1/1', pattern => '%A %Y/%-m/%-d')$$),    -- %A is not read
  ($$persian_to_date('1403/12/30', pattern => '%Y/%m/%Q')$$),
  ($$persian_to_date('1403/12/30', pattern => '')$$),                    -- as typed
  ($$persian_to_date('1403/12/30', 'arithmetic')$$),
  ($$persian_to_date('05/1/1', 1403)$$),
  ($$persian_to_date('1403/12/30', pattern => NULL)$$),
  ($$persian_format(date '2025-03-20', 'YYYY/MM/DD')$$),                 -- to_char's notation
  ($$persian_format(date '2025-03-20', '-')$$),
  ($$persian_format(date '2025-03-20', '')$$),
  ($$persian_format(date '2025-03-20', '%%')$$)
) AS cases(query);

-- The messages in full.
SELECT persian_format(date '2025-03-20', 'YYYY/MM/DD');
SELECT persian_to_date('1403/12', pattern => '%Y/%m');
SELECT persian_to_date('03/12/30', pattern => '%y/%m/%d');

-- Every day of 1900..2100 written by a pattern reads back by it.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_to_date(persian_format(day, '%-d %B %Y'),
                                              pattern => '%-d %B %Y') <> day
                           OR persian_to_date(persian_format(day, '%Y%m%d', digits => 'persian'),
                                              pattern => '%Y%m%d') <> day
                           OR persian_to_date(persian_format(day, '%Y-%j', 'arithmetic'),
                                              'arithmetic', '%Y-%j') <> day) AS wrong
FROM reference_days;

-- A pattern whose text could not be a text fails at once, before anything is written:
-- 150 million weekday names would be about 1.5 GB.
SELECT outcome($$length(persian_format(date '2025-03-20', repeat('%A', 150000000)))$$);
SELECT outcome($$length(persian_to_char(date '2025-03-20', repeat('Day', 100000000)))$$);
-- Reading is bounded: a text or a pattern of more than a megabyte is refused at once, and a
-- message quotes at most 200 bytes of an argument.
SELECT outcome($$persian_to_date(repeat('1', 300000000))$$);
SELECT outcome($$persian_to_date('1403/1/1', pattern => repeat('%Y', 1000000))$$);
SELECT length(outcome($$persian_to_date(repeat('1', 1000000))$$)) < 400 AS text_cut,
       length(outcome($$persian_format(date '2025-03-20', repeat('%Q', 100000))$$)) < 400
         AS pattern_cut,
       length(outcome($$persian_date(date '2025-03-20', repeat('x', 100000))$$)) < 400 AS word_cut,
       outcome($$persian_date(date '2025-03-20', repeat('x', 300))$$) LIKE '%xxx..." not recognized'
         AS marked;
-- A long text that fits is written (40 MB here).
SELECT length(persian_format(date '2025-03-20', repeat('%d', 20000000)));

-- A long call is cancelled by statement_timeout (the error is query_canceled, 57014): the
-- pattern (120 MB) is made first, then written with a timeout far below its time.
CREATE TEMP TABLE long_pattern AS SELECT repeat('%d', 60000000) AS pattern;
SET statement_timeout = '200ms';
SELECT length(persian_format(date '2025-03-20', pattern)) FROM long_pattern;
RESET statement_timeout;
-- And by pg_cancel_backend: the backend asks for its own cancel just before the call.
SELECT pg_cancel_backend(pg_backend_pid())
       AND length(persian_format(date '2025-03-20', pattern)) > 0
FROM long_pattern;
SELECT 'the session goes on' AS after_cancel;
DROP TABLE long_pattern;
