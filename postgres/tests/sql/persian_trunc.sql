-- SPDX-License-Identifier: MIT
-- persian_trunc: the first day of a Persian year, month or (Saturday) week; the edges, bad
-- fields, NULLs; then every day of 1900..2100.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_trunc('year', date '2025-03-20')$$),                 -- 1403 began 2024-03-20
  ($$persian_trunc('year', date '2025-03-20', 'arithmetic')$$),   -- 1404 begins 2025-03-20 here
  ($$persian_trunc('month', date '2025-03-20')$$),                -- Esfand 1403
  ($$persian_trunc('month', date '2024-09-22')$$),                -- 1 Mehr 1403 itself
  ($$persian_trunc('week', date '2025-03-21')$$),                 -- a Friday: the Saturday before
  ($$persian_trunc('week', date '2025-03-22')$$),                 -- a Saturday: itself
  ($$persian_trunc('Month', date '2025-03-20')$$),
  ($$persian_trunc('week', date '4714-11-24 BC', 'arithmetic')$$),  -- its Saturday is before PostgreSQL's days
  ($$persian_trunc('year', date '4714-11-24 BC', 'arithmetic')$$),
  ($$persian_trunc('year', date '5874897-12-31', 'arithmetic')$$),
  ($$persian_trunc('month', date 'infinity')$$),
  ($$persian_trunc('day', date '2025-03-20')$$),
  ($$persian_trunc('dow', date '2025-03-20')$$),
  ($$persian_trunc('year', date '2025-03-20', 'lunar')$$),
  ($$persian_trunc(NULL, '2025-03-20')$$),
  ($$persian_trunc('year', NULL)$$)
) AS cases(query);

-- Every day of 1900..2100 in one query: the first day of its month and year, its Saturday.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_trunc('month', day) <> day - (o_day - 1)
                           OR persian_trunc('year', day) <> day - (o_doy - 1)
                           OR persian_trunc('week', day) <> day - (dow - 1)) AS observed_wrong,
       count(*) FILTER (WHERE persian_trunc('month', day, 'arithmetic') <> day - (a_day - 1)
                           OR persian_trunc('year', day, 'arithmetic') <> day - (a_doy - 1)
                           OR persian_trunc('week', day, 'arithmetic') <> day - (dow - 1))
         AS arithmetic_wrong
FROM reference_days;

-- A report by Persian month.
SELECT persian_date(persian_trunc('month', day)) AS month, count(*) AS days
FROM reference_days WHERE day BETWEEN '2024-03-01' AND '2024-06-30'
GROUP BY persian_trunc('month', day) ORDER BY persian_trunc('month', day);
