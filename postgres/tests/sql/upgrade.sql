-- SPDX-License-Identifier: MIT
-- ALTER EXTENSION persiandate UPDATE from 1.0 and from 1.1: in a database of its own, the old
-- version installed with objects over it, updated to the default version, and then the same
-- functions (signatures, volatility, defaults, comments) and types (enum labels, comments) as a
-- fresh install (this database's).
SET DateStyle = 'ISO, YMD';
-- The extension's objects, one a line, in order: a query kept as text, run the same in each
-- database.
SELECT $$
  SELECT string_agg(object, E'\n' ORDER BY object) FROM (
    SELECT coalesce(
      (SELECT concat_ws(' ', p.oid::regprocedure, p.provolatile, p.proparallel, p.proisstrict,
                        p.proretset, p.prosrc, pg_get_function_arguments(p.oid),
                        pg_get_function_result(p.oid), obj_description(p.oid, 'pg_proc'))
       FROM pg_proc p WHERE d.classid = 'pg_proc'::regclass AND p.oid = d.objid),
      (SELECT concat_ws(' ', t.oid::regtype, t.typtype,
                        (SELECT string_agg(enumlabel, ',' ORDER BY enumsortorder) FROM pg_enum
                         WHERE enumtypid = t.oid), obj_description(t.oid, 'pg_type'))
       FROM pg_type t WHERE d.classid = 'pg_type'::regclass AND t.oid = d.objid),
      pg_describe_object(d.classid, d.objid, d.objsubid))
    FROM pg_depend d JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'persiandate'
    WHERE d.deptype = 'e'
  ) AS objects(object)
$$ AS extension_objects \gset
SELECT (:extension_objects) AS fresh \gset
SELECT extversion FROM pg_extension WHERE extname = 'persiandate';

CREATE DATABASE persiandate_upgrade;
\c persiandate_upgrade
SET DateStyle = 'ISO, YMD';
CREATE EXTENSION persiandate VERSION '1.0';
SELECT extversion FROM pg_extension WHERE extname = 'persiandate';
CREATE TABLE t (d date);
INSERT INTO t VALUES ('2025-03-20'), ('2000-01-01'), ('infinity');
CREATE VIEW v AS SELECT d, persian_date(d) AS written, iran_is_holiday(d) AS holiday FROM t;
CREATE INDEX t_year ON t (persian_part('year', d));
-- The 1.0 functions on the current module: infinity and the unknown holidays give NULL already.
SELECT * FROM v ORDER BY d;
ALTER EXTENSION persiandate UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'persiandate';
SELECT (:extension_objects) = :'fresh' AS same_as_a_fresh_install;
-- The objects over 1.0 stay, and the later versions' functions are there.
SELECT * FROM v ORDER BY d;
SELECT persian_to_char(d, 'FMDD Month YYYY'), persian_date(d + time '12:00'),
       persian_to_date(persian_date(d), pattern => '%Y/%-m/%-d') = d AS reads_back
FROM t WHERE d = '2025-03-20';

-- persian_to_date gains its pattern argument by being made again; the 1.0 forms are kept
-- under another name, so that an object made over them stays and gives the same answers.
DROP EXTENSION persiandate CASCADE;
CREATE EXTENSION persiandate VERSION '1.0';
CREATE VIEW typed AS
  SELECT persian_to_date('1403/12/30') AS day, persian_to_date('05/1/1', 1403) AS against;
ALTER EXTENSION persiandate UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'persiandate';
SELECT * FROM typed;
SELECT persian_to_date('1403/12/30') AS day, persian_to_date('05/1/1', 1403) AS against,
       persian_to_date('1404/01/01', 'arithmetic', '%Y/%m/%d') AS arithmetic;

-- From 1.1: a view over the text forms keeps them (it calls them by their identity), and the
-- forms of persian_unit and persian_rule come, with the same answers.
DROP EXTENSION persiandate CASCADE;
CREATE EXTENSION persiandate VERSION '1.1';
CREATE VIEW months AS
  SELECT d, persian_trunc('month', d) AS first, persian_part('month', d, 'arithmetic') AS month
  FROM t WHERE d <> 'infinity';
ALTER EXTENSION persiandate UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'persiandate';
SELECT (:extension_objects) = :'fresh' AS same_as_a_fresh_install;
SELECT m.*, first = persian_trunc('month'::persian_unit, d) AS same_first,
       month = persian_part('month'::persian_unit, d, 'arithmetic') AS same_month,
       (SELECT array_agg(DISTINCT d.refobjid::regprocedure::text)
        FROM pg_rewrite w JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = w.oid
        WHERE w.ev_class = 'months'::regclass AND d.refclassid = 'pg_proc'::regclass) AS calls
FROM months m ORDER BY d;

\c persiandate_regress
DROP DATABASE persiandate_upgrade;
