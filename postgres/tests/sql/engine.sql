-- SPDX-License-Identifier: MIT
-- Every day of 1900..2100 under both rules: the extension's fields and truncations are the
-- day-level engine's (persiandate_engine_days), in the date and the timestamp forms.
SET DateStyle = 'ISO, YMD';
SELECT rule, count(*) AS days,
       count(*) FILTER (WHERE persian_part('year', d, rule) <> year
                           OR persian_part('month', d, rule) <> month
                           OR persian_part('day', d, rule) <> day_of_month
                           OR persian_part('dow', d, rule) <> weekday
                           OR persian_part('doy', d, rule) <> day_of_year
                           OR persian_part('week', d, rule) <> week) AS fields_wrong,
       count(*) FILTER (WHERE persian_trunc('week', d, rule) <> date '1970-01-01' + week_start
                           OR persian_trunc('month', d, rule) <> date '1970-01-01' + month_start
                           OR persian_trunc('quarter', d, rule)
                                <> date '1970-01-01' + quarter_start
                           OR persian_trunc('year', d, rule) <> date '1970-01-01' + year_start
                           OR persian_trunc('day', d, rule) <> d) AS truncations_wrong,
       count(*) FILTER (WHERE persian_part('week', d + time '18:00', rule) <> week
                           OR persian_trunc('quarter', d + time '18:00', rule)
                                <> (date '1970-01-01' + quarter_start)::timestamp)
         AS timestamps_wrong
FROM (SELECT *, date '1970-01-01' + day AS d FROM engine_days) AS days
GROUP BY rule ORDER BY rule;
