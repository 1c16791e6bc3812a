-- SPDX-License-Identifier: MIT
-- persian_part: each field of known days, the edges, bad fields and rules, NULLs; then every
-- day of 1900..2100 against the library's dates and the walked weekday, day of the year and
-- week.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_part('year', date '2025-03-20')$$),
  ($$persian_part('month', date '2025-03-20')$$),
  ($$persian_part('day', date '2025-03-20')$$),
  ($$persian_part('doy', date '2025-03-20')$$),                 -- the 366th day of 1403
  ($$persian_part('doy', date '2025-03-20', 'arithmetic')$$),   -- 1404's first
  ($$persian_part('dow', date '2025-03-21')$$),                 -- a Friday
  ($$persian_part('dow', date '2025-03-22')$$),                 -- a Saturday
  ($$persian_part('week', date '2025-03-21')$$),                -- 1404 begins on a Friday
  ($$persian_part('week', date '2025-03-22')$$),                -- and its second week a day later
  ($$persian_part('week', date '2025-03-20')$$),                -- 1403's last day
  ($$persian_part('DOW', date '2025-03-21')$$),
  ($$persian_part('year', date 'infinity')$$),
  ($$persian_part('year', date '5874897-12-31', 'arithmetic')$$),
  ($$persian_part('year', date '4714-11-24 BC', 'arithmetic')$$),
  ($$persian_part('years', date '2025-03-21')$$),
  ($$persian_part('quarter', date '2025-03-21')$$),
  ($$persian_part('', date '2025-03-21')$$),
  ($$persian_part('year', date '2025-03-21', 'julian')$$),
  ($$persian_part(NULL, '2025-03-21')$$),
  ($$persian_part('year', NULL)$$),
  ($$persian_part('year', date '2025-03-21', NULL)$$)
) AS cases(query);

-- The engine's words: each field's own (weekday, day_of_year) beside SQL's dow and doy, in any
-- case; the hint of an unknown word lists them all.
SELECT persian_part('weekday', date '2025-03-21') AS friday,
       persian_part('Day_Of_Year', date '2025-03-20') AS last_of_1403,
       persian_part('QUARTER', date '2025-06-22') AS tir_1;  -- 1404/4/1
SELECT persian_part('fortnight', date '2025-03-21');
SELECT hijri_part('quarter', date '2025-03-31');
-- Each word's hint lists the words the library names (a truncation's unit, a digit script, a
-- letter form, a name set).
SELECT persian_trunc('fortnight', date '2025-03-21');
SELECT persian_format(date '2025-03-21', '%Y', digits => 'roman');
SELECT persian_format(date '2025-03-21', '%B', letters => 'arabic');
SELECT persian_format(date '2025-03-21', '%B', names => 'arabic');

-- Every day of 1900..2100, every field, both rules, in one query.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_part('year', day) <> o_year
                           OR persian_part('month', day) <> o_month
                           OR persian_part('day', day) <> o_day
                           OR persian_part('dow', day) <> dow
                           OR persian_part('doy', day) <> o_doy
                           OR persian_part('week', day) <> o_week) AS observed_wrong,
       count(*) FILTER (WHERE persian_part('year', day, 'arithmetic') <> a_year
                           OR persian_part('month', day, 'arithmetic') <> a_month
                           OR persian_part('day', day, 'arithmetic') <> a_day
                           OR persian_part('dow', day, 'arithmetic') <> dow
                           OR persian_part('doy', day, 'arithmetic') <> a_doy
                           OR persian_part('week', day, 'arithmetic') <> a_week)
         AS arithmetic_wrong,
       max(persian_part('week', day)) AS most_weeks, max(persian_part('doy', day)) AS most_days
FROM reference_days;

-- A field that varies from row to row is read on each row.
SELECT f.field, persian_part(f.field, '2025-03-20')
FROM (VALUES ('year'), ('month'), ('day'), ('dow'), ('doy'), ('week')) AS f(field);

-- A field in a PL/pgSQL variable is read on each evaluation of the loop.
DO $$
DECLARE f text;
BEGIN
  FOREACH f IN ARRAY ARRAY['year', 'month', 'day'] LOOP
    RAISE NOTICE '% %', f, persian_part(f, '2025-03-20');
  END LOOP;
END $$;
