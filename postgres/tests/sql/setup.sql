-- SPDX-License-Identifier: MIT
-- The extension; the library's dates of every day from 1900-01-01 to 2100-12-31, written by
-- referenceDays; and outcome(query), which gives the query's value as text, or ERROR, the
-- SQLSTATE and the message of its error, so that a table of cases shows each case's result.
SET DateStyle = 'ISO, YMD';
CREATE EXTENSION persiandate;

CREATE FUNCTION outcome(query text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  result text;
BEGIN
  EXECUTE 'SELECT (' || query || ')::text' INTO result;
  RETURN coalesce(result, 'NULL');
EXCEPTION WHEN OTHERS THEN
  RETURN 'ERROR ' || SQLSTATE || ': ' || SQLERRM;
END $$;

CREATE TABLE reference_days (
  day date PRIMARY KEY,
  o_year int, o_month int, o_day int, o_text text, o_text_persian text,
  a_year int, a_month int, a_day int, a_text text,
  dow int, o_doy int, o_week int, a_doy int, a_week int,
  holiday boolean, day_off boolean,
  h_year int, h_month int, h_day int, h_source text
);
\getenv days_file PERSIANDATE_DAYS
COPY reference_days FROM :'days_file';
ANALYZE reference_days;

-- The day-level engine's facts of the same days under each rule, as persiandate_engine_days
-- writes them (days as counts from 1970-01-01).
CREATE TABLE engine_csv (
  day int, year int, month int, day_of_month int, weekday int, day_of_year int, week int,
  week_start int, month_start int, quarter_start int, year_start int
);
CREATE TABLE engine_days (rule text, LIKE engine_csv);
\getenv engine_observed PERSIANDATE_ENGINE_OBSERVED
\getenv engine_arithmetic PERSIANDATE_ENGINE_ARITHMETIC
COPY engine_csv FROM :'engine_observed' (FORMAT csv, HEADER);
INSERT INTO engine_days SELECT 'observed', * FROM engine_csv;
TRUNCATE engine_csv;
COPY engine_csv FROM :'engine_arithmetic' (FORMAT csv, HEADER);
INSERT INTO engine_days SELECT 'arithmetic', * FROM engine_csv;
DROP TABLE engine_csv;
ANALYZE engine_days;
SELECT rule, count(*), min(date '1970-01-01' + day), max(date '1970-01-01' + day)
FROM engine_days GROUP BY rule ORDER BY rule;

-- Every day is there once, and the walk's weekdays agree with PostgreSQL's own.
SELECT count(*) AS days, min(day), max(day), '2100-12-31'::date - '1900-01-01' + 1 AS expected,
       count(*) FILTER (WHERE dow <> (extract(dow FROM day)::int + 1) % 7 + 1) AS bad_weekdays
FROM reference_days;

-- The functions are immutable, parallel safe and strict.
SELECT p.oid::regprocedure AS function, provolatile, proparallel, proisstrict
FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid AND d.deptype = 'e'
JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'persiandate'
ORDER BY 1::text;
