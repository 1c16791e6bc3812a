-- SPDX-License-Identifier: MIT
-- persian_format: the patterns with each rule, digit script, letters and name set; unknown
-- conversions, bad options, long results, NULLs; databases that are not UTF-8; hostile
-- patterns.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y')$$),
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y', 'observed', 'persian', 'persian')$$),
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y', letters => 'as-defined')$$),
  ($$persian_format(date '2025-03-21', '%Y/%m/%d', 'arithmetic')$$),
  ($$persian_format(date '2025-03-20', '%j', digits => 'arabic')$$),
  ($$persian_format(date '2025-03-20', '%Y-%m-%d %%')$$),
  ($$persian_format(date '2025-03-22', '%y %e %u %U %-j')$$),            -- 1404/1/2, a Saturday
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y', names => 'dari')$$),
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y', names => 'pashto')$$),
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y', names => 'kurdish')$$),
  ($$persian_format(date '2025-03-21', '%A %-d %B %Y', names => 'Latin')$$),
  ($$persian_format(date '2025-03-20', '%Y %Q')$$),
  ($$persian_format(date '2025-03-20', '%H:%M')$$),                     -- a date has no time of day
  ($$persian_format(date '2025-03-20', '%Y %')$$),
  ($$persian_format(date '2025-03-20', '%Y %é')$$),
  ($$persian_format(date '2025-03-20', '%Y', names => 'arabic')$$),
  ($$persian_format(date '2025-03-20', '')$$),
  ($$persian_format(date '2025-03-20', 'سال %Y')$$),
  ($$length(persian_format(date '2025-03-20', repeat('%B', 1000)))$$),  -- past the stack buffer
  ($$persian_format(date 'infinity', '%Y')$$),
  ($$persian_format(date '0100-01-01', '%Y')$$),
  ($$persian_format(date '2025-03-20', '%Y', 'lunisolar')$$),
  ($$persian_format(date '2025-03-20', '%Y', 'observed', 'roman')$$),
  ($$persian_format(date '2025-03-20', '%Y', 'observed', 'ascii', 'arabic')$$),
  ($$persian_format(NULL, '%Y')$$),
  ($$persian_format(date '2025-03-20', NULL)$$),
  ($$persian_format(date '2025-03-20', '%Y', 'observed', NULL)$$),
  ($$persian_format(date '2025-03-20', '%Y', names => NULL)$$)
) AS cases(query);

-- The message in full.
SELECT persian_format(date '2025-03-20', '%Y/%m/%d %H');

-- Every day of 1900..2100 in one query: %Y/%-m/%-d is the written form.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_format(day, '%Y/%-m/%-d') <> o_text
                           OR persian_format(day, '%Y/%-m/%-d', digits => 'persian')
                                <> o_text_persian) AS observed_wrong,
       count(*) FILTER (WHERE persian_format(day, '%Y/%-m/%-d', 'arithmetic') <> a_text)
         AS arithmetic_wrong
FROM reference_days;

-- In a LATIN1 database, patterns and typed text are read through UTF-8, and a name that LATIN1
-- cannot hold is an error, not mangled text.
CREATE DATABASE persiandate_latin1 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'
  TEMPLATE template0;
\c persiandate_latin1
CREATE EXTENSION persiandate;
SELECT persian_date(date '2025-03-21'), persian_to_date(' 1404/1/1 '),
       persian_format(date '2025-03-21', 'Année %Y, %j');
SELECT persian_format(date '2025-03-21', '%B');
\c persiandate_regress
DROP DATABASE persiandate_latin1;

-- In a SQL_ASCII database text may hold bytes that are not UTF-8: a pattern or typed text with
-- them is refused as PostgreSQL refuses such text, with 22021 (character_not_in_repertoire;
-- only the SQLSTATE is shown, since the message quotes the bytes).
CREATE DATABASE persiandate_sql_ascii ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'
  TEMPLATE template0;
\c persiandate_sql_ascii
CREATE EXTENSION persiandate;
CREATE FUNCTION sqlstate_of(query text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE 'SELECT (' || query || ')::text';
  RETURN 'no error';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE;
END $$;
SELECT sqlstate_of($$persian_format(date '2025-03-21', E'%Y \xff')$$) AS pattern,
       sqlstate_of($$persian_to_date(E'1403/1/1\xff')$$) AS typed,
       persian_format(date '2025-03-21', '%Y %j') AS ascii;
\c persiandate_regress
DROP DATABASE persiandate_sql_ascii;

-- Hostile patterns: 5,000 random strings of conversions, lone percent signs and text; each
-- gives text or 22023.
SELECT setseed(0.19);
SELECT count(*) AS patterns,
       count(*) FILTER (WHERE o LIKE 'ERROR%' AND o NOT LIKE 'ERROR 22023:%') AS unexpected
FROM (SELECT outcome(format('persian_format(%L, %L, %L, %L)', day, p,
                            (ARRAY['observed', 'arithmetic'])[i % 2 + 1],
                            (ARRAY['ascii', 'persian', 'arabic'])[i % 3 + 1])) AS o
      FROM (SELECT i, date '2025-03-20' + i % 400 AS day,
                   string_agg(substr('%%%%-YmdBAjyeuUHQ:/ abc', (random() * 22)::int + 1, 1), '') AS p
            FROM generate_series(1, 5000) AS i, generate_series(1, (random() * 30)::int + 1 + i % 1)
            GROUP BY i) AS patterns) AS outcomes;
