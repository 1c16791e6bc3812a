-- SPDX-License-Identifier: MIT
-- iran_is_holiday, iran_is_day_off and iran_working_days: known holidays and working days, the
-- edges of the years whose holidays are known, NULLs; then every day of 1900..2100 against the
-- library, and each Persian month's working days against its days off.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$iran_is_holiday('2025-03-21')$$),                 -- Nowruz 1404
  ($$iran_is_holiday('2025-04-02')$$),                 -- 13 Farvardin, Nature Day
  ($$iran_is_holiday('2025-03-31')$$),                 -- Eid al-Fitr 1446
  ($$iran_is_holiday('2024-07-16')$$),                 -- Ashura 1446
  ($$iran_is_holiday('2026-02-11')$$),                 -- 22 Bahman 1404
  ($$iran_is_holiday('2025-03-25')$$),                 -- 1404/1/5, a Tuesday
  ($$iran_is_holiday('2025-03-28')$$),                 -- a Friday
  ($$iran_is_day_off('2025-03-28')$$),
  ($$iran_is_day_off('2025-03-25')$$),
  ($$iran_is_day_off('2025-06-04')$$),                 -- 14 Khordad, a Wednesday
  ($$iran_is_holiday(persian_make_date(1395, 1, 1))$$),  -- the first year known
  ($$iran_is_day_off(persian_make_date(1395, 1, 1) - 1)$$),
  ($$iran_is_day_off(persian_make_date(1456, 1, 1) - 1)$$),  -- the last year's last day
  ($$iran_is_holiday(persian_make_date(1456, 1, 1))$$),
  ($$iran_is_holiday('2000-01-01')$$),
  ($$iran_is_holiday('infinity')$$),
  ($$iran_is_holiday(NULL)$$),
  ($$iran_working_days('2025-05-03', '2025-05-10')$$),   -- a week without holidays
  ($$iran_working_days('2025-03-21', '2025-04-03')$$),   -- Nowruz to Nature Day
  ($$iran_working_days('2025-04-03', '2025-03-21')$$),
  ($$iran_working_days('2025-03-25', '2025-03-25')$$),
  ($$iran_working_days('2025-03-25', '2025-03-26')$$),
  ($$iran_working_days(persian_make_date(1395, 1, 1), persian_make_date(1456, 1, 1)) > 0$$),
  ($$iran_working_days(persian_make_date(1395, 1, 1) - 1, '2025-03-25')$$),
  ($$iran_working_days('2025-03-25', persian_make_date(1456, 1, 1) + 1)$$),
  ($$iran_working_days('-infinity', '2025-03-25')$$),
  ($$iran_working_days(NULL, '2025-03-25')$$),
  ($$iran_working_days('2025-03-25', NULL)$$)
) AS cases(query);

-- The message in full.
SELECT iran_is_holiday('2000-01-01');

-- Every day of 1900..2100 in one query: the known days against the library, a day's working
-- days against its day off, and the days outside the known years not known (NULL): a query
-- over all of them runs to its end.
SELECT count(*) FILTER (WHERE holiday IS NOT NULL) AS known_days,
       count(*) FILTER (WHERE CASE WHEN holiday IS NOT NULL THEN
                                  iran_is_holiday(day) <> holiday
                                  OR iran_is_day_off(day) <> day_off
                                  OR iran_working_days(day, day + 1) <> (NOT day_off)::int
                                  OR iran_is_day_off(day) <> (iran_is_holiday(day) OR dow = 7)
                              END) AS known_wrong,
       count(*) FILTER (WHERE holiday IS NULL) AS unknown_days,
       count(*) FILTER (WHERE holiday IS NULL
                          AND (iran_is_holiday(day) IS NOT NULL OR iran_is_day_off(day) IS NOT NULL
                               OR iran_working_days(day, day + 1) IS NOT NULL))
         AS unknown_not_null
FROM reference_days;

-- Each Persian month of the known years: its working days are its days that are not days off.
SELECT count(*) AS months, count(*) FILTER (WHERE working <> not_off) AS wrong,
       min(working), max(working)
FROM (SELECT iran_working_days(min(day), max(day) + 1) AS working,
             count(*) FILTER (WHERE NOT day_off) AS not_off
      FROM reference_days WHERE holiday IS NOT NULL
      GROUP BY o_year, o_month) AS months;

-- iran_holidays: a year's holidays as rows; no rows for a year whose holidays are not known.
SELECT * FROM iran_holidays(1404) ORDER BY day, kind DESC, name;
SELECT query, outcome(query) FROM (VALUES
  ($$(SELECT count(*) FROM iran_holidays(1395))$$),
  ($$(SELECT count(*) FROM iran_holidays(1394))$$),
  ($$(SELECT count(*) FROM iran_holidays(1456))$$),
  ($$(SELECT count(*) FROM iran_holidays(-2147483648))$$),
  ($$(SELECT count(*) FROM iran_holidays(NULL))$$)
) AS cases(query);

-- Every known year: the rows' days are exactly the library's holidays of 1900..2100, each in
-- its year, a solar one without a source and a lunar one with its month's.
WITH rows AS (
  SELECT y, h.* FROM generate_series(1390, 1460) AS y, iran_holidays(y) AS h
)
SELECT (SELECT count(DISTINCT day) FROM rows) AS holiday_days,
       (SELECT count(*) FROM reference_days WHERE holiday) AS library_days,
       (SELECT count(*) FROM (SELECT day FROM rows EXCEPT
                              SELECT day FROM reference_days WHERE holiday) AS x) AS extra,
       (SELECT count(*) FROM (SELECT day FROM reference_days WHERE holiday EXCEPT
                              SELECT day FROM rows) AS x) AS missing,
       (SELECT count(*) FROM rows WHERE persian_part('year', day) <> y) AS outside_year,
       (SELECT count(*) FROM rows
        WHERE kind NOT IN ('solar', 'lunar')
           OR (kind = 'solar') <> (source IS NULL)
           OR (kind = 'lunar' AND source <> hijri_source(day))) AS bad_kind;

-- A query over days before the known years runs to its end, the unknown days NULL.
SELECT count(*) AS days, count(iran_is_holiday(day)) AS known,
       count(*) FILTER (WHERE iran_is_day_off(day)) AS days_off
FROM reference_days WHERE day BETWEEN '2015-01-01' AND '2016-12-31';
