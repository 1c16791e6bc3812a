-- SPDX-License-Identifier: MIT
-- The lunar Hijri calendar as observed in Iran: known days, where their months come from, the
-- edges of the table, bad fields; then every day of 1900..2100 against the library.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$hijri_date('2026-12-23')$$),               -- 13 Rajab 1448
  ($$hijri_source('2026-12-23')$$),
  ($$hijri_date('2025-03-31')$$),               -- Eid al-Fitr 1446 in Iran
  ($$hijri_part('month', '2025-03-31')$$),
  ($$hijri_part('Year', '2025-03-31')$$),
  ($$hijri_part('day', '2025-03-31')$$),
  ($$hijri_source('2000-01-01')$$),
  ($$hijri_date('1848-11-28')$$),               -- the table's first day, 1 Muharram 1265
  ($$hijri_date('1848-11-27')$$),
  ($$hijri_date('2100-01-01')$$),               -- after the table's last month
  ($$hijri_part('week', '2025-03-31')$$),
  ($$hijri_part(NULL, '2025-03-31')$$),
  ($$hijri_date(NULL)$$)
) AS cases(query);

-- Every day of 1900..2100 in one query: the table's days against the library, the days after
-- it refused.
SELECT count(*) FILTER (WHERE h_year IS NOT NULL) AS table_days,
       count(*) FILTER (WHERE h_year IS NOT NULL
                          AND (hijri_date(day) <> h_year || '/' || h_month || '/' || h_day
                               OR hijri_part('year', day) <> h_year
                               OR hijri_part('month', day) <> h_month
                               OR hijri_part('day', day) <> h_day
                               OR hijri_source(day) <> h_source)) AS wrong,
       count(*) FILTER (WHERE h_year IS NULL) AS days_after,
       count(*) FILTER (WHERE h_year IS NULL
                          AND outcome(format('hijri_date(%L)', day)) NOT LIKE 'ERROR 22008:%')
         AS after_not_refused
FROM reference_days;

-- The last day of the table and the day after it.
SELECT max(day) AS last_day, hijri_date(max(day)),
       outcome(format('hijri_date(%L)', max(day) + 1)) AS next_day
FROM reference_days WHERE h_year IS NOT NULL;
