-- SPDX-License-Identifier: MIT
-- ALTER EXTENSION persiandate UPDATE from 1.0: in a database of its own, 1.0 installed with
-- objects over it, updated to 1.1, and then the same functions (signatures, volatility,
-- defaults, comments) as a fresh install of 1.1 (this database's).
SET DateStyle = 'ISO, YMD';
CREATE TEMP VIEW extension_functions(signature) AS
  SELECT string_agg(concat_ws(' ', p.oid::regprocedure, p.provolatile, p.proparallel,
                              p.proisstrict, p.proretset, p.prosrc,
                              pg_get_function_arguments(p.oid), pg_get_function_result(p.oid),
                              obj_description(p.oid, 'pg_proc')), E'\n' ORDER BY 1)
  FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid AND d.deptype = 'e'
  JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'persiandate';
SELECT md5(signature) AS fresh FROM extension_functions \gset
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
-- The 1.0 functions on the 1.1 module: infinity and the unknown holidays give NULL already.
SELECT * FROM v ORDER BY d;
ALTER EXTENSION persiandate UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'persiandate';
CREATE TEMP VIEW extension_functions(signature) AS
  SELECT string_agg(concat_ws(' ', p.oid::regprocedure, p.provolatile, p.proparallel,
                              p.proisstrict, p.proretset, p.prosrc,
                              pg_get_function_arguments(p.oid), pg_get_function_result(p.oid),
                              obj_description(p.oid, 'pg_proc')), E'\n' ORDER BY 1)
  FROM pg_proc p JOIN pg_depend d ON d.objid = p.oid AND d.deptype = 'e'
  JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'persiandate';
SELECT md5(signature) = :'fresh' AS same_as_a_fresh_install FROM extension_functions;
-- The objects over 1.0 stay, and 1.1's functions are there.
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

\c persiandate_regress
DROP DATABASE persiandate_upgrade;
