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
  holiday boolean, day_off boolean
);
\getenv days_file PERSIANDATE_DAYS
COPY reference_days FROM :'days_file';
ANALYZE reference_days;

-- Every day is there once, and the walk's weekdays agree with PostgreSQL's own.
SELECT count(*) AS days, min(day), max(day), '2100-12-31'::date - '1900-01-01' + 1 AS expected,
       count(*) FILTER (WHERE dow <> (extract(dow FROM day)::int + 1) % 7 + 1) AS bad_weekdays
FROM reference_days;

-- The functions are immutable, parallel safe and strict.
SELECT p.oid::regprocedure AS function, provolatile, proparallel, proisstrict
FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid AND d.deptype = 'e'
JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'persiandate'
ORDER BY 1::text;
