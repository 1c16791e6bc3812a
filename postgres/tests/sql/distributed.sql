-- SPDX-License-Identifier: MIT
-- Where a distributed PostgreSQL engine puts the functions, on one server: inside parallel
-- workers, in the bounds of a table partitioned by Persian year (with partition pruning), in
-- an expression index that a query uses, and in a generated column. (The foreign server,
-- postgres_fdw, is fdw.sql.)
SET DateStyle = 'ISO, YMD';
SET TimeZone = 'Asia/Tehran';

-- Parallel workers: a plan with workers and none done by the leader, so that every row's
-- functions run in a worker; the workers launched, and their answers against the library.
CREATE FUNCTION workers_launched(query text) RETURNS int LANGUAGE plpgsql AS $$
DECLARE
  plan json;
BEGIN
  EXECUTE 'EXPLAIN (ANALYZE, FORMAT JSON) ' || query INTO plan;
  RETURN coalesce((SELECT sum((node ->> 'Workers Launched')::int)
                   FROM jsonb_path_query(plan::jsonb, 'strict $.**') AS node
                   WHERE jsonb_typeof(node) = 'object' AND node ? 'Workers Launched'), 0);
END $$;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
SET max_parallel_workers_per_gather = 2;
SET parallel_leader_participation = off;
CREATE TEMP VIEW parallel_check AS
  SELECT count(*) AS days,
         count(*) FILTER (WHERE persian_date(day) <> o_text
                             OR persian_part('week', day, 'arithmetic') <> a_week
                             OR persian_trunc('month', day) <> day - (o_day - 1)
                             OR persian_format(day, '%Y/%-m/%-d') <> o_text
                             OR persian_date((day + time '12:00')::timestamptz) <> o_text
                             OR persian_to_char(day, 'FMDD/FMMM') <> o_day || '/' || o_month
                             OR iran_is_day_off(day) IS DISTINCT FROM day_off
                             OR (h_day IS NOT NULL AND hijri_part('day', day) <> h_day))
           AS wrong
  FROM reference_days;
EXPLAIN (COSTS OFF) SELECT * FROM parallel_check;
SELECT workers_launched('SELECT * FROM parallel_check') > 0 AS in_workers;
SELECT * FROM parallel_check;
RESET parallel_setup_cost;
RESET parallel_tuple_cost;
RESET min_parallel_table_scan_size;
RESET max_parallel_workers_per_gather;
RESET parallel_leader_participation;
DROP VIEW parallel_check;

-- A table partitioned by Persian year, its bounds written with persian_make_date.
CREATE TABLE payments (paid date NOT NULL, amount int NOT NULL) PARTITION BY RANGE (paid);
CREATE TABLE payments_1401 PARTITION OF payments
  FOR VALUES FROM (persian_make_date(1401, 1, 1)) TO (persian_make_date(1402, 1, 1));
CREATE TABLE payments_1402 PARTITION OF payments
  FOR VALUES FROM (persian_make_date(1402, 1, 1)) TO (persian_make_date(1403, 1, 1));
CREATE TABLE payments_1403 PARTITION OF payments
  FOR VALUES FROM (persian_make_date(1403, 1, 1)) TO (persian_make_date(1404, 1, 1));
CREATE TABLE payments_1404 PARTITION OF payments
  FOR VALUES FROM (persian_make_date(1404, 1, 1)) TO (persian_make_date(1405, 1, 1));
INSERT INTO payments
  SELECT day, o_doy FROM reference_days WHERE o_year BETWEEN 1401 AND 1404;
ANALYZE payments;
SELECT tableoid::regclass AS partition, count(*), persian_date(min(paid)) AS first,
       persian_date(max(paid)) AS last
FROM payments GROUP BY 1 ORDER BY 1;

-- A Persian month's query prunes to its year's partition when planned; one that spans the new
-- year reads two.
EXPLAIN (COSTS OFF)
SELECT sum(amount) FROM payments
WHERE paid >= persian_make_date(1403, 5, 1) AND paid < persian_make_date(1403, 6, 1);
EXPLAIN (COSTS OFF)
SELECT sum(amount) FROM payments
WHERE paid >= persian_make_date(1402, 12, 1) AND paid < persian_make_date(1403, 2, 1);
SELECT persian_format(persian_trunc('month', paid), '%Y/%m') AS month, sum(amount), count(*)
FROM payments
WHERE paid >= persian_make_date(1402, 12, 1) AND paid < persian_make_date(1403, 2, 1)
GROUP BY 1 ORDER BY 1;
-- With the year a parameter of a generic plan, the partitions are pruned when it runs.
SET plan_cache_mode = force_generic_plan;
PREPARE by_year(int) AS
  SELECT count(*) FROM payments
  WHERE paid >= persian_make_date($1, 1, 1) AND paid < persian_make_date($1 + 1, 1, 1);
EXPLAIN (COSTS OFF) EXECUTE by_year(1402);
EXECUTE by_year(1402);
DEALLOCATE by_year;
RESET plan_cache_mode;

-- An expression index on the partitions, used by a query on the Persian month.
CREATE INDEX payments_persian_month ON payments ((persian_format(paid, '%Y/%m')));
ANALYZE payments;
SET enable_seqscan = off;
EXPLAIN (COSTS OFF)
SELECT count(*) FROM payments_1403 WHERE persian_format(paid, '%Y/%m') = '1403/05';
SELECT count(*) FROM payments WHERE persian_format(paid, '%Y/%m') = '1403/05';
RESET enable_seqscan;
-- The timestamptz forms depend on the session's TimeZone, so they may not be indexed.
CREATE INDEX ON payments ((persian_date(paid::timestamptz)));

-- A generated column, computed on insert and on update.
CREATE TABLE ledger (
  paid date,
  persian_year int GENERATED ALWAYS AS (persian_part('year', paid)) STORED,
  persian_written text GENERATED ALWAYS AS (persian_date(paid)) STORED
);
INSERT INTO ledger (paid) VALUES ('2025-03-20'), ('2025-03-21'), (NULL), ('infinity');
UPDATE ledger SET paid = paid + 1 WHERE paid = '2025-03-20';
SELECT * FROM ledger ORDER BY paid;
CREATE TABLE ledger_tz (
  paid timestamptz,
  persian_written text GENERATED ALWAYS AS (persian_date(paid)) STORED
);
DROP TABLE ledger, payments;
DROP FUNCTION workers_launched;
RESET TimeZone;
