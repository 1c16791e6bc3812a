-- SPDX-License-Identifier: MIT
-- postgres_fdw to a second private server that has the extension too: with the extension in
-- the server's extensions option, the remote side evaluates the functions it may (EXPLAIN
-- VERBOSE shows them in the remote SQL: the function is shipped, not the rows); without it,
-- the rows come over and the functions run here. The answers are the same.
SET DateStyle = 'ISO, YMD';
CREATE EXTENSION postgres_fdw;
\getenv remote_host PERSIANDATE_REMOTE_HOST
\getenv remote_port PERSIANDATE_REMOTE_PORT
CREATE SERVER remote FOREIGN DATA WRAPPER postgres_fdw
  OPTIONS (host :'remote_host', port :'remote_port', dbname 'postgres', extensions 'persiandate');
CREATE USER MAPPING FOR CURRENT_USER SERVER remote OPTIONS (user 'postgres');
CREATE FOREIGN TABLE remote_days (day date, amount int)
  SERVER remote OPTIONS (table_name 'remote_days');

-- The holiday functions take a date alone: the remote side evaluates them, down to the
-- aggregate, and sends one row.
CREATE TEMP VIEW days_off AS
  SELECT count(*) AS days_off, sum(iran_working_days(day, day + 7)) AS working_weeks
  FROM remote_days WHERE iran_is_day_off(day);
CREATE TEMP VIEW holidays_1403 AS
  SELECT day FROM remote_days
  WHERE iran_is_holiday(day) AND day >= persian_make_date(1403, 1, 1);
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM days_off;
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM holidays_1403;
-- A function with a text argument (a field, a pattern, the rule's default 'observed') runs
-- here: PostgreSQL 15's postgres_fdw sends no call whose input collation does not come from a
-- column of the foreign table, as it sends no date_trunc('month', ts) or extract(year FROM day)
-- either, though they are immutable.
CREATE TEMP VIEW by_month AS
  SELECT persian_part('month', day) AS month, count(*) AS days, sum(amount) AS amount
  FROM remote_days WHERE persian_part('year', day) = 1403 GROUP BY 1;
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM by_month;
EXPLAIN (VERBOSE, COSTS OFF)
  SELECT date_trunc('month', day::timestamp), extract(year FROM day), count(*)
  FROM remote_days GROUP BY 1, 2;
-- The field and rule as persian_unit and persian_rule have no collation: the remote side
-- evaluates the same query, the grouping too, and sends a row a month.
CREATE TEMP VIEW by_month_shipped AS
  SELECT persian_part('month'::persian_unit, day) AS month, count(*) AS days,
         sum(amount) AS amount
  FROM remote_days WHERE persian_part('year'::persian_unit, day) = 1403 GROUP BY 1;
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM by_month_shipped;
CREATE TEMP VIEW quarters_shipped AS
  SELECT persian_trunc('quarter'::persian_unit, day::timestamp, 'arithmetic') AS quarter,
         count(*) AS days
  FROM remote_days GROUP BY 1;
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM quarters_shipped;
-- A timestamptz form is STABLE (the local day in the session's TimeZone, which the foreign
-- server's session may not share), and postgres_fdw sends no call that is not immutable: it
-- runs here.
CREATE FOREIGN TABLE remote_moments (moment timestamptz)
  SERVER remote OPTIONS (table_name 'moments');
EXPLAIN (VERBOSE, COSTS OFF)
  SELECT persian_trunc('month'::persian_unit, moment), count(*) FROM remote_moments GROUP BY 1;

-- The README's query by Persian month over postgres_fdw, and the remote SQL it shows.
\getenv readme_file PERSIANDATE_README
CREATE TEMP TABLE readme AS
  SELECT substring(pg_read_file(:'readme_file') FROM '### Beyond one machine.*?## ') AS section;
CREATE FOREIGN TABLE remote_payments (paid_on date, amount int)
  SERVER remote OPTIONS (table_name 'payments');
SELECT substring(section FROM E'-- By Persian month over postgres_fdw, grouped on the foreign '
                              'server:\n(SELECT .*?);\n') AS readme_by_month,
       regexp_replace(substring(section FROM E'```text\nRemote SQL: (.*?)\n```'), '\s+', ' ', 'g')
         AS readme_remote_sql
FROM readme \gset
CREATE FUNCTION remote_sql(query text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  line text;
BEGIN
  FOR line IN EXECUTE 'EXPLAIN (VERBOSE, COSTS OFF) ' || query LOOP
    IF line ~ 'Remote SQL: ' THEN
      RETURN substring(line FROM 'Remote SQL: (.*)$');
    END IF;
  END LOOP;
  RETURN NULL;
END $$;
EXPLAIN (VERBOSE, COSTS OFF) :readme_by_month;
SELECT remote_sql(:'readme_by_month') = :'readme_remote_sql' AS readme_remote_sql_shown;
:readme_by_month;

CREATE TEMP TABLE shipped AS
  SELECT (SELECT row(d.*)::text FROM days_off d) AS days_off,
         (SELECT string_agg(persian_date(day), ' ' ORDER BY day) FROM holidays_1403) AS holidays,
         (SELECT string_agg(row(m.*)::text, ' ' ORDER BY month) FROM by_month m) AS months,
         (SELECT string_agg(row(m.*)::text, ' ' ORDER BY month) FROM by_month_shipped m)
           AS months_shipped,
         (SELECT string_agg(row(q.*)::text, ' ' ORDER BY quarter) FROM quarters_shipped q)
           AS quarters_shipped,
         (SELECT string_agg(row(m.*)::text, ' ') FROM (:readme_by_month) AS m) AS readme_months;
SELECT days_off, holidays, months, months_shipped = months AS months_shipped_same,
       quarters_shipped, readme_months
FROM shipped;

-- Without the extension in the option, the rows come over and every function runs here.
ALTER SERVER remote OPTIONS (DROP extensions);
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM days_off;
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM by_month_shipped;
-- The same answers either way, and the same as the days computed here.
SELECT s.days_off = (SELECT row(d.*)::text FROM days_off d) AS days_off_same,
       s.holidays = (SELECT string_agg(persian_date(day), ' ' ORDER BY day) FROM holidays_1403)
         AS holidays_same,
       s.days_off = (SELECT row(count(*), sum(iran_working_days(g, g + 7)))::text
                     FROM (SELECT t::date AS g FROM generate_series(date '2023-03-21',
                                                                    date '2025-03-20', '1 day') AS t)
                          AS days
                     WHERE iran_is_day_off(g)) AS days_off_here,
       s.months_shipped = (SELECT string_agg(row(m.*)::text, ' ' ORDER BY month)
                           FROM by_month_shipped m) AS months_same,
       s.quarters_shipped = (SELECT string_agg(row(q.*)::text, ' ' ORDER BY quarter)
                             FROM quarters_shipped q) AS quarters_same,
       s.readme_months = (SELECT string_agg(row(m.*)::text, ' ') FROM (:readme_by_month) AS m)
         AS readme_same,
       s.months = (SELECT string_agg(row(m.*)::text, ' ' ORDER BY month)
                   FROM (SELECT persian_part('month', t::date) AS month, count(*),
                                sum((extract(doy FROM t) * 10)::int)
                         FROM generate_series(timestamp '2024-03-20', '2025-03-20', '1 day') AS t
                         GROUP BY 1) AS m) AS months_here
FROM shipped s;

DROP VIEW days_off, holidays_1403;
DROP VIEW by_month, by_month_shipped, quarters_shipped;
DROP FUNCTION remote_sql(text);
DROP FOREIGN TABLE remote_days, remote_payments, remote_moments;
DROP USER MAPPING FOR CURRENT_USER SERVER remote;
DROP SERVER remote;
DROP EXTENSION postgres_fdw;
