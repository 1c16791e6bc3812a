-- SPDX-License-Identifier: MIT
-- The functions of persiandate 1.0. Every one is immutable (the observed calendar's table and
-- the holidays are fixed per version), parallel safe and strict (NULL in gives NULL out). The
-- Persian date functions take the calendar's rule as their last argument: 'observed', Iran's
-- official calendar (the default), or 'arithmetic', the 2820-year cycle. The holiday functions
-- follow the official calendar alone, in the Persian years whose holidays are known.

\echo Use "CREATE EXTENSION persiandate" to load this file. \quit

CREATE FUNCTION persian_date(day date, rule text DEFAULT 'observed')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_date'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_date(date, text) IS
  'The Persian date of a day, written year/month/day: 1403/12/30';

CREATE FUNCTION persian_format(day date, pattern text, rule text DEFAULT 'observed',
                               digits text DEFAULT 'ascii', letters text DEFAULT 'persian',
                               names text DEFAULT 'persian')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_format'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_format(date, text, text, text, text, text) IS
  'The Persian date of a day written by a pattern (%Y %y %m %d %-m %-d %e %B %A %u %U %j %-j '
  '%%), in ascii, persian or arabic digits, with the names of the persian (letters persian, '
  'the default, or as-defined), dari, pashto, kurdish or latin name set';

CREATE FUNCTION persian_part(field text, day date, rule text DEFAULT 'observed')
RETURNS integer
AS 'MODULE_PATHNAME', 'persian_part'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_part(text, date, text) IS
  'A field of the Persian date of a day: year, month, day, dow (Saturday 1 to Friday 7), doy '
  '(1 to 366) or week (weeks from Saturday, the first holding 1 Farvardin)';

CREATE FUNCTION persian_trunc(field text, day date, rule text DEFAULT 'observed')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_trunc'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_trunc(text, date, text) IS
  'The first day of the Persian year or month of a day, or the Saturday beginning its week';

CREATE FUNCTION persian_make_date(year integer, month integer, day integer,
                                  rule text DEFAULT 'observed')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_make_date'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_make_date(integer, integer, integer, text) IS
  'The day of a Persian date';

CREATE FUNCTION persian_to_date(typed text, rule text DEFAULT 'observed')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_to_date'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_date(text, text) IS
  'The day of Persian date text as typed (1403/12/30, 30/12/1403, Persian digits); a year '
  'below 100 needs the reference year';

CREATE FUNCTION persian_to_date(typed text, reference_year integer, rule text DEFAULT 'observed')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_to_date_against'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_date(text, integer, text) IS
  'The day of Persian date text as typed, a year below 100 completed against the reference '
  'year (05/1/1 against 1403 is 1405/1/1)';

CREATE FUNCTION iran_is_holiday(day date)
RETURNS boolean
AS 'MODULE_PATHNAME', 'iran_is_holiday'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION iran_is_holiday(date) IS
  'Whether the day is one of Iran''s official holidays, solar or lunar';

CREATE FUNCTION iran_is_day_off(day date)
RETURNS boolean
AS 'MODULE_PATHNAME', 'iran_is_day_off'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION iran_is_day_off(date) IS
  'Whether the day is a Friday or one of Iran''s official holidays';

CREATE FUNCTION iran_working_days(from_day date, to_day date)
RETURNS integer
AS 'MODULE_PATHNAME', 'iran_working_days'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION iran_working_days(date, date) IS
  'The working days (Saturday to Thursday, not a holiday) from from_day to the day before '
  'to_day; negated when to_day is before from_day';
