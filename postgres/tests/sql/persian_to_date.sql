-- SPDX-License-Identifier: MIT
-- persian_to_date: typed text as the library reads it (either order, Persian digits), two-digit
-- years against a reference year or refused, text that is no date, years outside the rule's,
-- bad rules and NULLs; then every day of 1900..2100 and the round trips of both rules.
SET DateStyle = 'ISO, YMD';
SELECT query, outcome(query) FROM (VALUES
  ($$persian_to_date('1404/1/1')$$),
  ($$persian_to_date('1404/01/01', 'arithmetic')$$),
  ($$persian_to_date('1/1/1404')$$),                      -- day first
  ($$persian_to_date(' 1357 / 11 / 22 ')$$),
  ($$persian_to_date('۱۴۰۳/۱۲/۳۰')$$),                    -- Persian digits
  ($$persian_to_date('1403/12/30')$$),                    -- observed 1403 has 366 days
  ($$persian_to_date('1403/12/30', 'arithmetic')$$),
  ($$persian_to_date('05/1/1')$$),                        -- a two-digit year and no reference
  ($$persian_to_date('05/1/1', 1403)$$),
  ($$persian_to_date('1/1/05', 1403, 'arithmetic')$$),  -- year first: the last part is at most 31
  ($$persian_to_date('24/5/87', 1403)$$),                 -- day first
  ($$persian_to_date('87/5/24', 1405)$$),
  ($$persian_to_date('87/5/24', reference_year => 1316)$$),
  ($$persian_to_date('05/1/1', 50)$$),                    -- a reference year with no century
  ($$persian_to_date('1403/1/1', 1200)$$),                -- a full year needs none
  ($$persian_to_date('1403/13/1')$$),
  ($$persian_to_date('1403/7/31')$$),
  ($$persian_to_date('1403/1')$$),
  ($$persian_to_date('1403-01-01')$$),
  ($$persian_to_date('')$$),
  ($$persian_to_date('tomorrow')$$),
  ($$persian_to_date('99999999999/1/1', 'arithmetic')$$),
  ($$persian_to_date('3178/1/1')$$),                      -- after the observed years
  ($$persian_to_date('3178/1/1', 'arithmetic')$$),
  ($$persian_to_date('5874282/1/1', 'arithmetic')$$),     -- after PostgreSQL's days
  ($$persian_to_date(repeat(' ', 300) || '1403/1/1')$$),   -- longer than the library's stack buffer
  ($$persian_to_date(repeat('9', 20) || '/1/1')$$),       -- a year beyond 32 bits
  ($$persian_to_date('1404/1/1', 'solar')$$),
  ($$persian_to_date(NULL)$$),
  ($$persian_to_date('05/1/1', NULL::int)$$),
  ($$persian_to_date('1404/1/1', NULL::text)$$)
) AS cases(query);

-- Every day of 1900..2100 in one query: the library's written forms (ASCII and Persian
-- digits) read back, and each rule's round trip through persian_date.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_to_date(o_text) <> day
                           OR persian_to_date(o_text_persian) <> day
                           OR persian_to_date(persian_date(day)) <> day) AS observed_wrong,
       count(*) FILTER (WHERE persian_to_date(a_text, 'arithmetic') <> day
                           OR persian_to_date(persian_date(day, 'arithmetic'), 'arithmetic') <> day)
         AS arithmetic_wrong
FROM reference_days;

-- The messages in full: what a two-digit year without a reference year needs, and which years
-- the observed calendar holds.
SELECT persian_to_date('05/1/1');
SELECT persian_to_date('3178/1/1');
SELECT persian_date('0500-01-01');

-- Hostile text: 20,000 random strings of digits, slashes, signs, dots, spaces, letters, Persian
-- digits and stray UTF-8 of up to 40 characters; each is a date or one of the two errors.
SELECT setseed(0.19);
SELECT count(*) AS texts,
       count(*) FILTER (WHERE o !~ '^(\d{4}-\d\d-\d\d$|ERROR 2200[78]:)') AS unexpected
FROM (SELECT outcome(format('persian_to_date(%L, %s)', t, 1403)) AS o
      FROM (SELECT string_agg(substr('0123456789//// -+.eE,x۰۱۲۳۴۵٠١٢🙂é', (random() * 36)::int + 1, 1), '')
                     AS t
            FROM generate_series(1, 20000) AS i, generate_series(1, (random() * 40)::int + 1 + i % 1)
            GROUP BY i) AS texts) AS outcomes;

-- Years below 1000 are written in four digits and a year typed with four digits, or a sign, is
-- read as written, so that every written form reads back to its day; a year of one or two
-- digits still needs a reference year.
SELECT query, outcome(query) FROM (VALUES
  ($$persian_date(persian_make_date(78, 10, 11))$$),
  ($$persian_to_date('0078/10/11')$$),
  ($$persian_to_date('11/10/0078')$$),
  ($$persian_to_date('۰۰۷۸/۱۰/۱۱')$$),
  ($$persian_to_date('78/10/11')$$),
  ($$persian_to_date('78/10/11', 1404)$$),
  ($$persian_to_date('0078/10/11', 1404)$$),                       -- as written, reference or not
  ($$persian_date(date '0500-01-01', 'arithmetic')$$),
  ($$persian_to_date('-0005/1/1', 'arithmetic')$$),
  ($$persian_date(persian_to_date('-0005/1/1', 'arithmetic'), 'arithmetic')$$),
  ($$persian_to_date('-0005/1/1')$$),                              -- not an observed year
  ($$persian_format(persian_make_date(78, 10, 11), '%Y/%m/%d')$$)
) AS cases(query);
-- Every day of the observed years 1 to 999 and of arithmetic years around year 1 reads back.
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_to_date(persian_date(d)) <> d
                           OR persian_to_date(persian_date(d, 'arithmetic'), 'arithmetic') <> d)
         AS wrong
FROM generate_series(persian_make_date(1, 1, 1), persian_make_date(1000, 1, 1) - 1, '1 day') AS g,
     LATERAL (SELECT g::date AS d) AS days;
SELECT count(*) AS days,
       count(*) FILTER (WHERE persian_to_date(persian_date(d, 'arithmetic'), 'arithmetic') <> d)
         AS wrong
FROM generate_series(persian_make_date(-20, 1, 1, 'arithmetic'),
                     persian_make_date(20, 1, 1, 'arithmetic'), '1 day') AS g,
     LATERAL (SELECT g::date AS d) AS days;
