-- SPDX-License-Identifier: MIT
-- persiandate 1.1 over 1.0: the timestamp and timestamptz forms (the local day in the
-- session's TimeZone for timestamptz, so those are STABLE, as date_trunc's are), to_char's
-- template patterns (persian_to_char), reading by pattern, the lunar Hijri calendar and the
-- holidays of a year as rows; NULL for infinity from the text and field functions and for the
-- days whose holidays are not known. Every function stays parallel safe and strict.

\echo Use "ALTER EXTENSION persiandate UPDATE TO '1.1'" to load this file. \quit

COMMENT ON FUNCTION persian_date(date, text) IS
  'The Persian date of a day, written year/month/day: 1403/12/30; NULL for infinity';

CREATE FUNCTION persian_date(moment timestamp, rule text DEFAULT 'observed')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_date_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_date(timestamp, text) IS
  'The Persian date of a timestamp''s day, written year/month/day; NULL for infinity';

CREATE FUNCTION persian_date(moment timestamptz, rule text DEFAULT 'observed')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_date_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_date(timestamptz, text) IS
  'The Persian date of a timestamptz''s local day in the session''s TimeZone; NULL for infinity';

COMMENT ON FUNCTION persian_format(date, text, text, text, text, text) IS
  'The Persian date of a day written by a pattern (%Y %y %m %d %-m %-d %e %B %A %u %U %j %-j '
  '%%), in ascii, persian or arabic digits, with the names of the persian (letters persian, '
  'the default, or as-defined), dari, pashto, kurdish or latin name set; NULL for infinity';

CREATE FUNCTION persian_format(moment timestamp, pattern text, rule text DEFAULT 'observed',
                               digits text DEFAULT 'ascii', letters text DEFAULT 'persian',
                               names text DEFAULT 'persian')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_format_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_format(timestamp, text, text, text, text, text) IS
  'A timestamp written by a pattern: the date''s conversions and the time''s (%H %-H %I %-I '
  '%M %S %p); NULL for infinity';

CREATE FUNCTION persian_format(moment timestamptz, pattern text, rule text DEFAULT 'observed',
                               digits text DEFAULT 'ascii', letters text DEFAULT 'persian',
                               names text DEFAULT 'persian')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_format_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_format(timestamptz, text, text, text, text, text) IS
  'A timestamptz''s local time in the session''s TimeZone written by a pattern, with the time '
  'conversions (%H %-H %I %-I %M %S %p); NULL for infinity';

CREATE FUNCTION persian_to_char(day date, template text, rule text DEFAULT 'observed',
                                digits text DEFAULT 'ascii', letters text DEFAULT 'persian',
                                names text DEFAULT 'persian')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_to_char'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_char(date, text, text, text, text, text) IS
  'A day written by to_char''s template patterns in the Persian calendar (YYYY YY MM DD DDD D '
  'WW Month MONTH month Day DAY day HH24 HH12 HH MI SS AM am, the FM prefix); NULL for infinity';

CREATE FUNCTION persian_to_char(moment timestamp, template text, rule text DEFAULT 'observed',
                                digits text DEFAULT 'ascii', letters text DEFAULT 'persian',
                                names text DEFAULT 'persian')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_to_char_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_char(timestamp, text, text, text, text, text) IS
  'A timestamp written by to_char''s template patterns in the Persian calendar';

CREATE FUNCTION persian_to_char(moment timestamptz, template text, rule text DEFAULT 'observed',
                                digits text DEFAULT 'ascii', letters text DEFAULT 'persian',
                                names text DEFAULT 'persian')
RETURNS text
AS 'MODULE_PATHNAME', 'persian_to_char_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_char(timestamptz, text, text, text, text, text) IS
  'A timestamptz''s local time written by to_char''s template patterns in the Persian calendar';

COMMENT ON FUNCTION persian_part(text, date, text) IS
  'A field of the Persian date of a day: year, quarter, month, day, dow (Saturday 1 to Friday '
  '7), doy (1 to 366) or week (1 to 54: weeks from Saturday, the first holding 1 Farvardin); '
  'NULL for infinity';

CREATE FUNCTION persian_part(field text, moment timestamp, rule text DEFAULT 'observed')
RETURNS integer
AS 'MODULE_PATHNAME', 'persian_part_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_part(text, timestamp, text) IS
  'A field of the Persian date of a timestamp''s day; NULL for infinity';

CREATE FUNCTION persian_part(field text, moment timestamptz, rule text DEFAULT 'observed')
RETURNS integer
AS 'MODULE_PATHNAME', 'persian_part_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_part(text, timestamptz, text) IS
  'A field of the Persian date of a timestamptz''s local day; NULL for infinity';

COMMENT ON FUNCTION persian_trunc(text, date, text) IS
  'The first day of the Persian year, quarter or month of a day, the Saturday beginning its '
  'week, or the day; infinity stays infinite';

CREATE FUNCTION persian_trunc(field text, moment timestamp, rule text DEFAULT 'observed')
RETURNS timestamp
AS 'MODULE_PATHNAME', 'persian_trunc_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_trunc(text, timestamp, text) IS
  'Midnight of the first day of the Persian period of a timestamp; infinity stays infinite';

CREATE FUNCTION persian_trunc(field text, moment timestamptz, rule text DEFAULT 'observed')
RETURNS timestamptz
AS 'MODULE_PATHNAME', 'persian_trunc_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_trunc(text, timestamptz, text) IS
  'Local midnight of the first day of the Persian period of a timestamptz''s local day';

-- Reading by pattern: the pattern is a named argument of both forms (an empty pattern reads
-- the text as typed). A function cannot gain an argument in place, and beside the new forms
-- the old ones would make persian_to_date(text) ambiguous; so 1.0's forms are renamed, which
-- the views and indexes made over them follow (they call them by their identity, not their
-- name), and the new forms take the name.
ALTER FUNCTION persian_to_date(text, text) RENAME TO persian_to_date_1_0;
ALTER FUNCTION persian_to_date(text, integer, text) RENAME TO persian_to_date_1_0;
COMMENT ON FUNCTION persian_to_date_1_0(text, text) IS
  'persian_to_date(text, rule) of version 1.0, kept for the objects made over it';
COMMENT ON FUNCTION persian_to_date_1_0(text, integer, text) IS
  'persian_to_date(text, reference_year, rule) of version 1.0, kept for the objects made over it';

CREATE FUNCTION persian_to_date(typed text, rule text DEFAULT 'observed', pattern text DEFAULT '')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_to_date'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_date(text, text, text) IS
  'The day of Persian date text as typed (1403/12/30, 30/12/1403, Persian digits) or, with a '
  'pattern, as the pattern reads it (%Y %m %d %-m %-d %e %B %j %-j %%); a year below 100 or '
  '%y needs the reference year';

CREATE FUNCTION persian_to_date(typed text, reference_year integer, rule text DEFAULT 'observed',
                                pattern text DEFAULT '')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_to_date_against'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_to_date(text, integer, text, text) IS
  'The day of Persian date text as typed or by a pattern, a year below 100 (or %y) completed '
  'against the reference year (05/1/1 against 1403 is 1405/1/1)';

CREATE FUNCTION hijri_date(day date)
RETURNS text
AS 'MODULE_PATHNAME', 'hijri_date'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION hijri_date(date) IS
  'The lunar Hijri date of a day as observed in Iran, written year/month/day: 1448/7/13; '
  'NULL for infinity';

CREATE FUNCTION hijri_part(field text, day date)
RETURNS integer
AS 'MODULE_PATHNAME', 'hijri_part'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION hijri_part(text, date) IS
  'A field of the lunar Hijri date of a day: year, month or day; NULL for infinity';

CREATE FUNCTION hijri_source(day date)
RETURNS text
AS 'MODULE_PATHNAME', 'hijri_source'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION hijri_source(date) IS
  'Where the first day of the day''s lunar month comes from: observed, published or predicted';

COMMENT ON FUNCTION iran_is_holiday(date) IS
  'Whether the day is one of Iran''s official holidays, solar or lunar; NULL where not known';
COMMENT ON FUNCTION iran_is_day_off(date) IS
  'Whether the day is a Friday or one of Iran''s official holidays; NULL where not known';
COMMENT ON FUNCTION iran_working_days(date, date) IS
  'The working days (Saturday to Thursday, not a holiday) from from_day to the day before '
  'to_day; negated when to_day is before from_day; NULL where the holidays are not known';

CREATE FUNCTION iran_holidays(year integer)
RETURNS TABLE (day date, name text, name_fa text, kind text, source text)
AS 'MODULE_PATHNAME', 'iran_holidays'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT ROWS 30;
COMMENT ON FUNCTION iran_holidays(integer) IS
  'The official holidays of a Persian year by day: the English and Persian name, solar or '
  'lunar, and for a lunar one where its month comes from; no rows where not known';
