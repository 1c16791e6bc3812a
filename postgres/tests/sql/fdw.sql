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
-- column of the foreign table, as it sends no date_part('year', day) either.
CREATE TEMP VIEW by_month AS
  SELECT persian_part('month', day) AS month, count(*) AS days, sum(amount) AS amount
  FROM remote_days WHERE persian_part('year', day) = 1403 GROUP BY 1;
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM by_month;
CREATE TEMP TABLE shipped AS
  SELECT (SELECT row(d.*)::text FROM days_off d) AS days_off,
         (SELECT string_agg(persian_date(day), ' ' ORDER BY day) FROM holidays_1403) AS holidays,
         (SELECT string_agg(row(m.*)::text, ' ' ORDER BY month) FROM by_month m) AS months;
SELECT * FROM shipped;

-- Without the extension in the option, the rows come over and every function runs here.
ALTER SERVER remote OPTIONS (DROP extensions);
EXPLAIN (VERBOSE, COSTS OFF) SELECT * FROM days_off;
-- The same answers either way, and the same as the days computed here.
SELECT s.days_off = (SELECT row(d.*)::text FROM days_off d) AS days_off_same,
       s.holidays = (SELECT string_agg(persian_date(day), ' ' ORDER BY day) FROM holidays_1403)
         AS holidays_same,
       s.days_off = (SELECT row(count(*), sum(iran_working_days(g, g + 7)))::text
                     FROM (SELECT t::date AS g FROM generate_series(date '2023-03-21',
                                                                    date '2025-03-20', '1 day') AS t)
                          AS days
                     WHERE iran_is_day_off(g)) AS days_off_here
FROM shipped s;

DROP VIEW days_off, holidays_1403;
DROP VIEW by_month;
DROP FOREIGN TABLE remote_days;
DROP USER MAPPING FOR CURRENT_USER SERVER remote;
DROP SERVER remote;
DROP EXTENSION postgres_fdw;
