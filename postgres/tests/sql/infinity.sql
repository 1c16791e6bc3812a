-- SPDX-License-Identifier: MIT
-- Infinity as SQL expects it: NULL from the text and field functions (as to_char gives), an
-- infinite result from persian_trunc (as date_trunc gives), in every form; and a query over
-- rows that hold infinities runs to its end.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$to_char(timestamp 'infinity', 'YYYY')$$),  -- PostgreSQL's own answer
  ($$persian_date(date 'infinity')$$),
  ($$persian_date(timestamp '-infinity')$$),
  ($$persian_date(timestamptz 'infinity', 'arithmetic')$$),
  ($$persian_format(date '-infinity', '%Y')$$),
  ($$persian_format(timestamp 'infinity', '%H')$$),
  ($$persian_format(timestamptz '-infinity', '%Y', names => 'latin')$$),
  ($$persian_to_char(date 'infinity', 'YYYY')$$),
  ($$persian_to_char(timestamptz '-infinity', 'HH24')$$),
  ($$persian_part('year', date 'infinity')$$),
  ($$persian_part('week', timestamp '-infinity')$$),
  ($$persian_part('dow', timestamptz 'infinity')$$),
  ($$persian_trunc('month', date 'infinity')$$),
  ($$persian_trunc('year', date '-infinity')$$),
  ($$persian_trunc('week', timestamp '-infinity')$$),
  ($$persian_trunc('quarter', timestamptz 'infinity')$$),
  ($$hijri_date('infinity')$$),
  ($$hijri_part('year', '-infinity')$$),
  ($$hijri_source('infinity')$$),
  ($$iran_is_holiday('infinity')$$),
  ($$iran_is_day_off('-infinity')$$),
  ($$iran_working_days('2025-03-21', 'infinity')$$),
  -- The words are still checked on an infinite day.
  ($$persian_date(date 'infinity', 'lunar')$$),
  ($$persian_part('hour', date 'infinity')$$)
) AS cases(query);

SELECT count(*) AS rows, count(persian_date(d)) AS dates, count(persian_part('year', d)) AS years,
       count(*) FILTER (WHERE persian_trunc('month', d) = d) AS kept_infinite
FROM (VALUES (date '-infinity'), ('2025-03-20'), ('infinity')) AS v(d);
