-- SPDX-License-Identifier: MIT
-- persian_part and persian_trunc with the field and rule as persian_unit and persian_rule: which
-- form a call takes, the same answers and errors as the text forms, and every day of 1900..2100
-- in each form against the text forms'.
SET DateStyle = 'ISO, YMD';
SET TimeZone = 'Asia/Tehran';
SELECT enum_range(NULL::persian_unit) AS units, enum_range(NULL::persian_rule) AS rules;

-- The function a call takes, from the dependencies of a view over it; a row's d is a date, ts a
-- timestamp, tz a timestamptz, u a persian_unit, f a text field and r a persian_rule.
CREATE FUNCTION takes(call text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  result text;
BEGIN
  EXECUTE 'CREATE TEMP VIEW taking AS SELECT ' || call || ' FROM (SELECT date ''2025-03-20'' AS d, '
          'timestamp ''2025-03-20 12:00'' AS ts, timestamptz ''2025-03-20 12:00'' AS tz, '
          '''month''::persian_unit AS u, text ''month'' AS f, ''arithmetic''::persian_rule AS r) '
          'AS row';
  SELECT string_agg(DISTINCT d.refobjid::regprocedure::text, ', ') INTO result
  FROM pg_rewrite w JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
  WHERE w.ev_class = 'taking'::regclass AND d.refclassid = 'pg_proc'::regclass;
  DROP VIEW taking;
  RETURN result;
EXCEPTION WHEN OTHERS THEN
  RETURN 'ERROR ' || SQLSTATE || ': ' || SQLERRM;
END $$;
SELECT call, takes(call) FROM (VALUES
  ($$persian_trunc('month', d)$$),                    -- an untyped literal prefers text
  ($$persian_trunc('month', ts)$$),
  ($$persian_trunc('month', tz, 'arithmetic')$$),
  ($$persian_trunc(field => 'month', day => d)$$),
  ($$persian_trunc('month', '2025-03-20')$$),         -- and an untyped day timestamptz, as before
  ($$persian_part('month', d)$$),
  ($$persian_part(f, d)$$),
  ($$persian_part(u::text, d)$$),
  ($$persian_trunc('month'::persian_unit, d)$$),
  ($$persian_trunc('month'::persian_unit, ts, 'arithmetic')$$),
  ($$persian_trunc(u, tz)$$),
  ($$persian_part(u, d)$$),
  ($$persian_part(u, ts, r)$$),
  ($$persian_part('month', d, r)$$),                  -- the rule's type takes the enum form
  ($$persian_part(u, d, 'observed'::text)$$)          -- no form mixes the two
) AS cases(call);

-- The same answers as the text forms, and the same errors; a word that is no value of the
-- enum fails as the enum's input, before the call.
SELECT f, unit, args, enum_form, text_form = enum_form AS same,
       CASE WHEN text_form <> enum_form THEN text_form END AS text_form
FROM (SELECT f, unit, args, outcome(format('%s(%L::persian_unit, %s)', f, unit, args)),
             outcome(format('%s(%L, %s)', f, unit, args))
      FROM (VALUES
  ('persian_part', 'year', $$date '2025-03-20'$$),
  ('persian_part', 'doy', $$date '2025-03-20', 'arithmetic'$$),
  ('persian_part', 'week', $$timestamp '2025-03-22 23:59'$$),
  ('persian_part', 'dow', $$timestamptz '2025-03-21 21:00 UTC'$$),  -- Saturday in Tehran
  ('persian_part', 'year', $$date 'infinity'$$),
  ('persian_part', 'year', $$date '5874897-12-31', 'arithmetic'$$),
  ('persian_part', 'year', $$date '5874897-12-31'$$),
  ('persian_part', 'year', 'NULL::date'),
  ('persian_trunc', 'quarter', $$date '2025-03-20'$$),
  ('persian_trunc', 'week', $$timestamp '2025-03-21 12:00'$$),
  ('persian_trunc', 'month', $$timestamptz '2025-03-20 12:00'$$),
  ('persian_trunc', 'month', $$date '-infinity'$$),
  ('persian_trunc', 'week', $$date '4714-11-24 BC', 'arithmetic'$$),
  ('persian_trunc', 'dow', $$date '2025-03-20'$$),
  ('persian_trunc', 'doy', $$timestamp '2025-03-20 12:00'$$),
  ('persian_trunc', 'fortnight', $$date '2025-03-20'$$),
  ('persian_trunc', 'month', $$date '2025-03-20', 'lunar'$$)
) AS cases(f, unit, args)) AS outcomes(f, unit, args, enum_form, text_form);

-- Every day of 1900..2100, every unit from a column, both rules, in the date, timestamp and
-- timestamptz forms (the unit and rule read on each row), against the text forms.
CREATE TEMP TABLE unit_days AS
  SELECT g::date AS d, u, r
  FROM generate_series(timestamp '1900-01-01', timestamp '2100-12-31', '1 day') AS g,
       unnest(enum_range(NULL::persian_unit)) AS u, unnest(enum_range(NULL::persian_rule)) AS r;
SELECT count(DISTINCT d) AS days, count(*) AS cases,
       count(*) FILTER (WHERE persian_part(u, d, r) IS DISTINCT FROM
                              persian_part(u::text, d, r::text)
                           OR persian_part(u, d + time '23:59', r) IS DISTINCT FROM
                              persian_part(u::text, d + time '23:59', r::text)
                           OR persian_part(u, (d + time '00:30')::timestamptz, r) IS DISTINCT FROM
                              persian_part(u::text, (d + time '00:30')::timestamptz, r::text))
         AS part_wrong,
       count(*) FILTER (WHERE u NOT IN ('dow', 'doy') AND (
                              persian_trunc(u, d, r) IS DISTINCT FROM
                              persian_trunc(u::text, d, r::text)
                           OR persian_trunc(u, d + time '23:59', r) IS DISTINCT FROM
                              persian_trunc(u::text, d + time '23:59', r::text)
                           OR persian_trunc(u, (d + time '00:30')::timestamptz, r)
                              IS DISTINCT FROM
                              persian_trunc(u::text, (d + time '00:30')::timestamptz, r::text)))
         AS trunc_wrong
FROM unit_days;
-- The same with constants (read once for the call site): the month and year of each day.
SELECT count(*) FILTER (WHERE persian_trunc('month'::persian_unit, d) <> persian_trunc('month', d)
                           OR persian_part('year'::persian_unit, d, 'arithmetic')
                              <> persian_part('year', d, 'arithmetic')) AS wrong
FROM unit_days WHERE u = 'day' AND r = 'observed';
DROP TABLE unit_days;
DROP FUNCTION takes(text);
