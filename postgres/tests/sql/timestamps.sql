-- SPDX-License-Identifier: MIT
-- The timestamp and timestamptz forms: a timestamp's day, a timestamptz's local day in the
-- session's TimeZone (two zones), the time conversions, truncation to local midnight and the
-- types it gives; then every day of 1900..2100 against the date forms.
SET DateStyle = 'ISO, YMD';
SET TimeZone = 'Asia/Tehran';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_date(timestamptz '2025-03-20 20:29:59+00')$$),  -- 23:59:59 in Tehran
  ($$persian_date(timestamptz '2025-03-20 20:30:00+00')$$),  -- Nowruz 1404 begins there
  ($$persian_date(timestamp '2025-03-20 23:59:59.999999')$$),
  ($$persian_date(timestamp '2025-03-21 00:00:00')$$),
  ($$persian_date(timestamp '1969-12-31 23:59:59', 'arithmetic')$$),  -- before 1970: the day before
  ($$persian_date(timestamp '4714-11-24 00:00:00 BC', 'arithmetic')$$),  -- the first timestamp
  ($$persian_date(timestamp '294276-12-31 23:59:59', 'arithmetic')$$),   -- the last
  ($$persian_date('2025-03-20 23:30')$$),  -- an untyped literal is a timestamptz, as for date_trunc
  ($$persian_format(timestamp '2025-03-21 13:05:09', '%Y/%m/%d %H:%M:%S %I %-I %-H %p')$$),
  ($$persian_format(timestamp '2025-03-21 00:05:09', '%I:%M %p', names => 'latin')$$),
  ($$persian_format(timestamp '2025-03-21 12:00:00', '%I:%M %p', names => 'latin')$$),
  ($$persian_format(timestamp '2025-03-21 13:05:09', '%H:%M', digits => 'persian')$$),
  ($$persian_format(timestamptz '2025-03-20 21:00:00+00', '%Y/%m/%d %H:%M')$$),
  ($$persian_format(timestamp '2025-03-21 13:05:09', '%H %Q')$$),
  ($$persian_format(date '2025-03-21', '%H')$$),  -- a date has no time of day
  ($$persian_part('year', timestamptz '2025-03-20 20:30:00+00')$$),
  ($$persian_part('doy', timestamp '2025-03-20 23:00')$$),
  ($$persian_part('quarter', timestamp '2025-01-01 10:00')$$),
  ($$persian_trunc('month', timestamp '2025-03-20 13:00')$$),
  ($$persian_trunc('year', timestamptz '2025-06-01 12:00+00')$$),
  ($$persian_trunc('quarter', timestamptz '2025-06-01 12:00+00')$$),
  ($$persian_trunc('week', timestamp '2025-03-21 10:00')$$),
  ($$persian_trunc('day', timestamptz '2025-03-20 21:00+00')$$),
  ($$persian_trunc('week', timestamp '4714-11-24 00:00 BC', 'arithmetic')$$),
  ($$persian_trunc('year', timestamp '294276-12-31 23:59:59', 'arithmetic')$$),
  ($$pg_typeof(persian_trunc('month', timestamp '2025-03-20'))$$),
  ($$pg_typeof(persian_trunc('month', timestamptz '2025-03-20'))$$),
  ($$pg_typeof(persian_trunc('month', date '2025-03-20'))$$),
  ($$persian_date(timestamptz '2025-03-20 12:00+00', 'lunar')$$),
  ($$persian_part('hour', timestamp '2025-03-20 12:00')$$)
) AS cases(query);

-- The same instants in UTC: the local day changes with the zone, a timestamp's does not.
SET TimeZone = 'UTC';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_date(timestamptz '2025-03-20 20:30:00+00')$$),
  ($$persian_date(timestamptz '2025-03-21 00:00:00+00')$$),
  ($$persian_format(timestamptz '2025-03-20 21:00:00+00', '%Y/%m/%d %H:%M')$$),
  ($$persian_trunc('day', timestamptz '2025-03-20 21:00+00')$$),
  ($$persian_date(timestamp '2025-03-20 23:59:59')$$)
) AS cases(query);

-- Truncation gives local midnight also on a day that has 23 hours (New York, 2025-03-09).
SET TimeZone = 'America/New_York';
SELECT persian_trunc('day', timestamptz '2025-03-09 12:00-04') AS local_midnight,
       persian_trunc('month', timestamptz '2025-03-09 12:00-04') AS month_start;

-- Every day of 1900..2100: the timestamp forms at one second before midnight, and the
-- timestamptz forms at local noon in two zones, agree with the date forms and the library.
SET TimeZone = 'Asia/Tehran';
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_date(day + time '23:59:59') <> o_text
                           OR persian_date(day + time '00:00', 'arithmetic') <> a_text
                           OR persian_part('doy', day + time '23:59:59') <> o_doy
                           OR persian_trunc('month', day + time '13:00')
                                <> persian_trunc('month', day)::timestamp
                           OR persian_format(day + time '13:45:06', '%Y/%-m/%-d %H:%M:%S')
                                <> o_text || ' 13:45:06') AS timestamp_wrong,
       count(*) FILTER (WHERE persian_date((day + time '12:00')::timestamptz) <> o_text
                           OR persian_part('week', (day + time '12:00')::timestamptz) <> o_week
                           OR persian_trunc('year', (day + time '12:00')::timestamptz)
                                <> persian_trunc('year', day)::timestamptz) AS tehran_wrong
FROM reference_days;
SET TimeZone = 'UTC';
SELECT count(*) FILTER (WHERE persian_date((day + time '12:00')::timestamptz) <> o_text
                           OR persian_trunc('quarter', (day + time '12:00')::timestamptz)
                                <> persian_trunc('quarter', day)::timestamptz) AS utc_wrong
FROM reference_days;
-- Local midnight as date_trunc gives it, also where a daylight-saving change skips midnight
-- (Tehran's spring change from 2008 to 2022 was at midnight, and so were São Paulo's).
SET TimeZone = 'America/Sao_Paulo';
SELECT count(*) FILTER (WHERE persian_trunc('day', t) <> date_trunc('day', t)) AS sao_paulo_wrong
FROM (SELECT (day + time '12:00')::timestamptz AS t FROM reference_days) AS days;
SET TimeZone = 'Asia/Tehran';
SELECT count(*) FILTER (WHERE persian_trunc('day', t) <> date_trunc('day', t)) AS tehran_wrong
FROM (SELECT (day + time '12:00')::timestamptz AS t FROM reference_days) AS days;
RESET TimeZone;
