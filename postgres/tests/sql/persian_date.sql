-- SPDX-License-Identifier: MIT
-- persian_date: known days, the rules, the edges of the observed years and of PostgreSQL's
-- dates, bad rules and NULLs; then every day of 1900..2100 against the library.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_date(date '2025-03-21')$$),                 -- Nowruz 1404
  ($$persian_date(date '2025-03-21', 'arithmetic')$$),   -- the cycle begins 1404 a day earlier
  ($$persian_date(date '2025-03-20')$$),                 -- 1403 has 366 days as observed
  ($$persian_date(date '2025-03-20', 'arithmetic')$$),
  ($$persian_date(date '2024-03-20')$$),                 -- Nowruz 1403
  ($$persian_date(date '1979-02-11')$$),                 -- 22 Bahman 1357
  ($$persian_date(date '1921-03-21')$$),                 -- 1 Farvardin 1300
  ($$persian_date(date 'J1948321', 'arithmetic')$$),     -- the epoch, Julian day 1948320.5
  ($$persian_date(date 'J1948320', 'arithmetic')$$),     -- the day before: no year 0
  ($$persian_date(date '2025-03-21', 'OBSERVED')$$),     -- words in either case
  ($$persian_date(date 'infinity')$$),
  ($$persian_date(date '-infinity', 'arithmetic')$$),
  ($$persian_date(date '4714-11-24 BC', 'arithmetic')$$),  -- PostgreSQL's first day
  ($$persian_date(date '5874897-12-31', 'arithmetic')$$),  -- and its last
  ($$persian_date(date '5874897-12-31')$$),              -- beyond the observed years
  ($$persian_date(date '0500-01-01')$$),                 -- before them
  ($$persian_date(date '2025-03-21', 'gregorian')$$),
  ($$persian_date(date '2025-03-21', '')$$),
  ($$persian_date(NULL)$$),
  ($$persian_date(date '2025-03-21', NULL)$$)
) AS cases(query);

-- The first and the last day of the observed years, and the days beside them.
SELECT query, outcome(query) FROM (VALUES
  ($$persian_date(persian_make_date(1, 1, 1))$$),
  ($$persian_date(persian_make_date(1, 1, 1) - 1)$$),
  ($$persian_date(persian_make_date(3177, 1, 1) + 364)$$),
  ($$persian_date(persian_make_date(3177, 1, 1) + 365)$$)
) AS cases(query);

-- Every day of 1900..2100, both rules, in one query.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_date(day) IS DISTINCT FROM o_text) AS observed_wrong,
       count(*) FILTER (WHERE persian_date(day, 'arithmetic') IS DISTINCT FROM a_text)
         AS arithmetic_wrong,
       count(*) FILTER (WHERE persian_date(day) <> persian_date(day, 'arithmetic')) AS rules_differ
FROM reference_days;

-- A rule that varies from row to row is read on each row.
SELECT r.rule, persian_date(date '2025-03-20', r.rule)
FROM (VALUES ('observed'), ('arithmetic'), ('observed')) AS r(rule);

-- A rule given as a parameter of a prepared statement: each execution its own.
PREPARE by_rule(text) AS SELECT persian_date(d, $1) FROM (VALUES (date '2025-03-20')) AS v(d);
EXECUTE by_rule('observed');
EXECUTE by_rule('arithmetic');
EXECUTE by_rule('neither');

-- PL/pgSQL keeps an expression's state across a loop, its variables being parameters that
-- change: the rule is read on each evaluation, not kept from the first.
DO $$
DECLARE r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['observed', 'arithmetic', 'observed'] LOOP
    RAISE NOTICE '% %', r, persian_date(date '2025-03-20', r);
  END LOOP;
END $$;
CREATE FUNCTION pl_persian_date(day date, rule text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  RETURN persian_date(day, rule);
END $$;
SELECT r.rule, pl_persian_date(date '2025-03-20', r.rule)
FROM (VALUES ('observed'), ('arithmetic')) AS r(rule);
DROP FUNCTION pl_persian_date;
