-- SPDX-License-Identifier: MIT
-- persian_make_date: known dates, 1403/12/30 under both rules, the edges of the observed years
-- and of PostgreSQL's dates, fields out of range, NULLs; then the round trip of every day of
-- 1900..2100 under both rules.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_make_date(1404, 1, 1)$$),
  ($$persian_make_date(1404, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(1403, 12, 30)$$),                 -- observed 1403 has 366 days
  ($$persian_make_date(1403, 12, 30, 'arithmetic')$$),   -- the cycle's 1403 has not
  ($$persian_make_date(1357, 11, 22)$$),
  ($$persian_make_date(1, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(1, 1, 1) = persian_make_date(1, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(0, 1, 1)$$),
  ($$persian_make_date(0, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(-1, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(3177, 1, 1)$$),
  ($$persian_make_date(3178, 1, 1)$$),
  ($$persian_make_date(3178, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(5874281, 1, 1, 'arithmetic')$$),   -- in PostgreSQL's last year
  ($$persian_make_date(5874282, 1, 1, 'arithmetic')$$),   -- beyond its last day
  ($$persian_make_date(2147483647, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(-2147483648, 1, 1, 'arithmetic')$$),
  ($$persian_make_date(1403, 13, 1)$$),
  ($$persian_make_date(1403, 0, 1)$$),
  ($$persian_make_date(1403, 7, 31)$$),
  ($$persian_make_date(1403, 1, 0)$$),
  ($$persian_make_date(1403, 1, -2147483648)$$),
  ($$persian_make_date(1403, 1, 1, 'civil')$$),
  ($$persian_make_date(NULL, 1, 1)$$),
  ($$persian_make_date(1403, 1, 1, NULL)$$)
) AS cases(query);

-- Round trips of every day of 1900..2100 in one query: a day to its fields and back, the
-- library's fields to their day.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_make_date(persian_part('year', day),
                                                persian_part('month', day),
                                                persian_part('day', day)) <> day
                           OR persian_make_date(o_year, o_month, o_day) <> day) AS observed_wrong,
       count(*) FILTER (WHERE persian_make_date(persian_part('year', day, 'arithmetic'),
                                                persian_part('month', day, 'arithmetic'),
                                                persian_part('day', day, 'arithmetic'),
                                                'arithmetic') <> day
                           OR persian_make_date(a_year, a_month, a_day, 'arithmetic') <> day)
         AS arithmetic_wrong
FROM reference_days;

-- Hostile fields: 20,000 random triples from the whole 32-bit range and near the calendar's
-- edges, under both rules; each is a date or 22008.
SELECT setseed(0.19);
SELECT count(*) AS triples,
       count(*) FILTER (WHERE o !~ '^(\d{4,}-\d\d-\d\d( BC)?$|ERROR 22008:)') AS unexpected
FROM (SELECT outcome(format('persian_make_date(%s, %s, %s, %L)', y, m, d, r)) AS o
      FROM (SELECT CASE WHEN random() < 0.5 THEN (random() * 4294967295 - 2147483648)::bigint
                        ELSE (random() * 6400 - 3200)::bigint END AS y,
                   (random() * 16 - 2)::int AS m, (random() * 36 - 2)::int AS d,
                   CASE WHEN random() < 0.5 THEN 'observed' ELSE 'arithmetic' END AS r
            FROM generate_series(1, 20000)) AS fields) AS outcomes;
