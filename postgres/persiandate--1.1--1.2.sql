-- SPDX-License-Identifier: MIT
-- persiandate 1.2 over 1.1: persian_part and persian_trunc that take their field and rule as
-- enum types, persian_unit and persian_rule, whose values are the words the text forms take.
-- They compute the same, and are there for postgres_fdw: it sends a call to the foreign server
-- only if the call's input collation, if it has one, comes from a column of the foreign table,
-- so it sends no call with a constant text argument ('month', or the default 'observed'), as
-- it sends no date_trunc('month', ts); an enum has no collation, so
-- persian_trunc('month'::persian_unit, day) goes to the remote side, a GROUP BY over it too.
-- A call with a plain literal, persian_trunc('month', day), still takes the text forms (an
-- untyped literal prefers text).

\echo Use "ALTER EXTENSION persiandate UPDATE TO '1.2'" to load this file. \quit

CREATE TYPE persian_unit AS ENUM ('year', 'quarter', 'month', 'week', 'day', 'dow', 'doy');
COMMENT ON TYPE persian_unit IS
  'The fields of persian_part (year, quarter, month, day, dow, doy, week) and of persian_trunc '
  '(year, quarter, month, week, day), as a type that postgres_fdw sends to a foreign server';

CREATE TYPE persian_rule AS ENUM ('observed', 'arithmetic');
COMMENT ON TYPE persian_rule IS
  'The rules of the Persian calendar, observed or arithmetic, as a type that postgres_fdw sends '
  'to a foreign server';

CREATE FUNCTION persian_part(field persian_unit, day date, rule persian_rule DEFAULT 'observed')
RETURNS integer
AS 'MODULE_PATHNAME', 'persian_part_unit'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_part(persian_unit, date, persian_rule) IS
  'persian_part(text, date, text) with the field and rule as persian_unit and persian_rule, '
  'which postgres_fdw sends to a foreign server';

CREATE FUNCTION persian_part(field persian_unit, moment timestamp,
                             rule persian_rule DEFAULT 'observed')
RETURNS integer
AS 'MODULE_PATHNAME', 'persian_part_unit_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_part(persian_unit, timestamp, persian_rule) IS
  'persian_part(text, timestamp, text) with the field and rule as persian_unit and persian_rule';

CREATE FUNCTION persian_part(field persian_unit, moment timestamptz,
                             rule persian_rule DEFAULT 'observed')
RETURNS integer
AS 'MODULE_PATHNAME', 'persian_part_unit_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_part(persian_unit, timestamptz, persian_rule) IS
  'persian_part(text, timestamptz, text) with the field and rule as persian_unit and '
  'persian_rule (STABLE: the local day in the session''s TimeZone)';

CREATE FUNCTION persian_trunc(field persian_unit, day date, rule persian_rule DEFAULT 'observed')
RETURNS date
AS 'MODULE_PATHNAME', 'persian_trunc_unit'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_trunc(persian_unit, date, persian_rule) IS
  'persian_trunc(text, date, text) with the field and rule as persian_unit and persian_rule, '
  'which postgres_fdw sends to a foreign server';

CREATE FUNCTION persian_trunc(field persian_unit, moment timestamp,
                              rule persian_rule DEFAULT 'observed')
RETURNS timestamp
AS 'MODULE_PATHNAME', 'persian_trunc_unit_timestamp'
LANGUAGE C IMMUTABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_trunc(persian_unit, timestamp, persian_rule) IS
  'persian_trunc(text, timestamp, text) with the field and rule as persian_unit and '
  'persian_rule';

CREATE FUNCTION persian_trunc(field persian_unit, moment timestamptz,
                              rule persian_rule DEFAULT 'observed')
RETURNS timestamptz
AS 'MODULE_PATHNAME', 'persian_trunc_unit_timestamptz'
LANGUAGE C STABLE PARALLEL SAFE STRICT;
COMMENT ON FUNCTION persian_trunc(persian_unit, timestamptz, persian_rule) IS
  'persian_trunc(text, timestamptz, text) with the field and rule as persian_unit and '
  'persian_rule (STABLE: the local day in the session''s TimeZone)';
