-- SPDX-License-Identifier: MIT
-- persian_to_char: to_char's template patterns written in the Persian calendar; the fields
-- that to_char has too (the time, the Latin weekday names and their padding and case) against
-- to_char itself on every day of 1900..2100.
SET DateStyle = 'ISO, YMD';
SET TimeZone = 'UTC';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_to_char(date '2025-03-21', 'YYYY/MM/DD')$$),
  ($$persian_to_char(date '2025-03-21', 'FMDD FMMonth YYYY')$$),
  ($$persian_to_char(date '2025-03-21', 'Day, DD Month YYYY')$$),      -- names padded to nine
  ($$persian_to_char(date '2025-03-21', 'FMDay DAY day', names => 'latin')$$),
  ($$persian_to_char(date '2025-03-21', 'Month MONTH month', names => 'latin')$$),
  ($$persian_to_char(date '2025-03-21', 'yyyy/mm/dd')$$),
  ($$persian_to_char(date '2025-03-22', 'YY D DDD FMDDD WW')$$),      -- a Saturday: 1
  ($$persian_to_char(date '2025-03-21', 'YYYY/MM/DD', digits => 'persian')$$),
  ($$persian_to_char(date '2025-03-21', 'YYYY/MM/DD', 'arithmetic')$$),
  ($$persian_to_char(date '2025-03-21', 'HH24:MI:SS')$$),              -- a date's midnight
  ($$persian_to_char(timestamp '2025-03-21 13:05:09', 'HH24:MI:SS HH12 HH FMHH12 FMHH24 AM pm')$$),
  ($$persian_to_char(timestamp '2025-03-21 13:05:09', 'HH12:MI AM', names => 'latin')$$),
  ($$persian_to_char(timestamptz '2025-03-20 21:00+00', 'YYYY/MM/DD HH24:MI')$$),
  ($$persian_to_char(date '2025-03-21', '"YYYY" YYYY "a \"quoted\" text" \"')$$),
  ($$persian_to_char(date '2025-03-21', 'YYYY% 100%')$$),              -- a % is itself
  ($$persian_to_char(date '2025-03-21', 'سال YYYY')$$),
  ($$persian_to_char(date '2025-03-21', '')$$),
  ($$persian_to_char(date '2025-03-21', 'Q YYYY')$$),                   -- no Persian quarter field
  ($$persian_to_char(date '2025-03-21', 'Mon')$$),                      -- no short names
  ($$persian_to_char(date '2025-03-21', 'IYYY')$$),
  ($$persian_to_char(date '2025-03-21', 'YYYY TZ')$$),
  ($$persian_to_char(date '2025-03-21', 'YYYY', names => 'roman')$$),
  ($$persian_to_char(date '2025-03-21', NULL)$$)
) AS cases(query);

-- A template that varies from row to row is translated on each row.
SELECT t.template, persian_to_char(date '2025-03-21', t.template)
FROM (VALUES ('YYYY'), ('FMMM/FMDD'), ('YYYY')) AS t(template);

-- Every day of 1900..2100 at a time that changes from day to day: the fields to_char has too
-- are to_char's very text, and the Persian fields are persian_format's.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_to_char(t, 'HH24:MI:SS HH12 AM am FMHH12 Day DAY day FMDay',
                                              names => 'latin')
                                <> to_char(t, 'HH24:MI:SS HH12 AM am FMHH12 Day DAY day FMDay'))
         AS to_char_wrong,
       count(*) FILTER (WHERE persian_to_char(day, 'YYYY/MM/DD') <> persian_format(day, '%Y/%m/%d')
                           OR persian_to_char(day, 'FMDD FMMonth YYYY')
                                <> persian_format(day, '%-d %B %Y')
                           OR persian_to_char(day, 'D DDD WW') <> persian_format(day, '%u %j %U')
                           OR persian_to_char(t, 'YYYY/FMMM/FMDD', 'arithmetic') <> a_text)
         AS persian_wrong
FROM (SELECT *, day + make_interval(secs => (o_doy * 2333 + dow * 7919) % 86400) AS t
      FROM reference_days) AS days;
RESET TimeZone;
