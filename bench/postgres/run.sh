#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The PostgreSQL extension's benchmark, run by hand (not a test): a private server (see
# postgres/tests/cluster.sh) with the extension from a build, a table of 10 million dates
# (1900..2099 over and over, generate_series), and each query's best wall time of $RUNS runs
# (3), as psql's \timing gives it:
#   sum(persian_part('year', d)) against sum(extract(year FROM d)::int)
#   sum(persian_part('year', ts)) against sum(extract(year FROM ts)::int), ts a timestamptz (the
#     local day in the session's TimeZone, Asia/Tehran)
#   count(persian_date(d)) against count(to_char(d, 'YYYY/MM/DD'))
#   count(persian_to_char(d, 'YYYY/MM/DD')) against count(to_char(d, 'YYYY/MM/DD'))
#   count(persian_date(d)) against a typical hand-written PL/pgSQL conversion (the 33-year rule,
#     below; run once, it takes about half a minute), as whole queries and as the conversions
#     alone (less the time of count(d), the same scan without a conversion), and how many of
#     1900..2099's days that one gets wrong
#   the persian_part and persian_date queries with 4 parallel workers against none
#   the days by Persian month through postgres_fdw: persian_trunc('month', d), whose text
#     argument keeps the call on the local side so that the 10 million rows come over, against
#     persian_trunc('month'::persian_unit, d), sent to the foreign server with the GROUP BY (a
#     foreign table over the same server, so that what differs is the rows against the call
#     sent; postgres_fdw's defaults, fetch_size 100 among them).
# The server keeps PostgreSQL's defaults except shared_buffers (1GB, so that the table is in
# memory), max_worker_processes and max_parallel_workers (8) and fsync (off, as for every
# private server of cluster.sh; the queries only read); the planner's parallel costs
# (parallel_setup_cost 1000, parallel_tuple_cost 0.1, min_parallel_table_scan_size 8MB) and JIT
# are PostgreSQL's defaults, as a deployment that has not tuned them runs.
#
# bench/postgres/run.sh [BUILD_DIR]   (default build/, which scripts/build makes)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-3}
rows=${ROWS:-10000000}
pg_config=${PG_CONFIG:-/usr/lib/postgresql/15/bin/pg_config}
extension=$build/postgres/extension
[ -f "$build/postgres/lib/persiandate.so" ] ||
  { echo "no $build/postgres/lib/persiandate.so: build with scripts/build first" >&2; exit 1; }

source "$root/postgres/tests/cluster.sh"
cluster_start "$("$pg_config" --bindir)" "$("$pg_config" --sharedir)" "$("$pg_config" --pkglibdir)" \
  "$build/postgres/lib/persiandate.so" "$extension" "shared_buffers = '1GB'" "max_worker_processes = 8" \
  "max_parallel_workers = 8"

psql_run() { cluster_as_user "$cluster_bindir/psql" -X -q -v ON_ERROR_STOP=1 -d postgres "$@"; }

psql_run <<SQL
CREATE EXTENSION persiandate;
CREATE TABLE days AS
  SELECT date '1900-01-01' + (i % 73049)::int AS d,
         (date '1900-01-01' + (i % 73049)::int + time '12:00' + (i % 3600) * interval '1 s')
           AT TIME ZONE 'Asia/Tehran' AS ts
  FROM generate_series(1, $rows) AS i;
VACUUM ANALYZE days;

CREATE EXTENSION postgres_fdw;
CREATE SERVER here FOREIGN DATA WRAPPER postgres_fdw
  OPTIONS (host '$cluster_socket', port '$PGPORT', dbname 'postgres', extensions 'persiandate');
CREATE USER MAPPING FOR CURRENT_USER SERVER here OPTIONS (user 'postgres');
CREATE FOREIGN TABLE remote_days (d date) SERVER here OPTIONS (table_name 'days');

-- A typical hand-written conversion: Gregorian day count to Jalali by the 33-year rule.
CREATE FUNCTION plpgsql_jalali(g date) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS \$\$
DECLARE
  gy int := extract(year FROM g);
  gm int := extract(month FROM g);
  gd int := extract(day FROM g);
  before_month int[] := ARRAY[0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];
  gy2 int;
  days int;
  jy int;
  jm int;
  jd int;
BEGIN
  gy2 := CASE WHEN gm > 2 THEN gy + 1 ELSE gy END;
  days := 355666 + 365 * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd
          + before_month[gm];
  jy := -1595 + 33 * (days / 12053);
  days := days % 12053;
  jy := jy + 4 * (days / 1461);
  days := days % 1461;
  IF days > 365 THEN
    jy := jy + (days - 1) / 365;
    days := (days - 1) % 365;
  END IF;
  IF days < 186 THEN
    jm := 1 + days / 31;
    jd := 1 + days % 31;
  ELSE
    jm := 7 + (days - 186) / 30;
    jd := 1 + (days - 186) % 30;
  END IF;
  RETURN jy || '/' || jm || '/' || jd;
END \$\$;
SQL

echo "PostgreSQL $("$pg_config" --version | sed 's/^PostgreSQL //'), $rows rows, best of $runs runs"
psql_run -At -c "SELECT 'the hand-written conversion is wrong on ' || count(*) || ' of ' ||
  (SELECT count(*) FROM generate_series(date '1900-01-01', '2099-12-31', '1 day')) || ' days'
  FROM generate_series(date '1900-01-01', '2099-12-31', '1 day') AS g(d)
  WHERE plpgsql_jalali(d::date) <> persian_date(d::date)"

# best_ms WORKERS QUERY [RUNS]: the smallest of the runs' times in milliseconds.
best_ms() {
  local workers=$1 query=$2 count=${3:-$runs}
  {
    echo "SET max_parallel_workers_per_gather = $workers;"
    echo "SET TimeZone = 'Asia/Tehran';"
    echo '\timing on'
    for _ in $(seq "$count"); do echo "$query;"; done
  } | psql_run | awk '/^Time:/ { t = $2 + 0; if (best == "" || t < best) best = t } END { print best }'
}

# How many workers the 4-worker plans really got (a busy server may launch fewer).
launched() {
  psql_run -At -c "SET max_parallel_workers_per_gather = 4;" -c "EXPLAIN (ANALYZE, FORMAT TEXT) $1" |
    sed -n 's/.*Workers Launched: \([0-9]*\).*/\1/p'
}
workers=$(launched "SELECT sum(persian_part('year', d)) FROM days")
echo "parallel plan: ${workers:-no} workers launched of 4 planned"
cluster_as_user "$cluster_bindir/psql" -X -At -d postgres -c \
  "EXPLAIN (VERBOSE, COSTS OFF) SELECT persian_trunc('month'::persian_unit, d), count(*) FROM remote_days GROUP BY 1" |
  sed -n 's/^ *Remote SQL: /postgres_fdw sends: /p'

row() { printf '| %-46s | %10s | %-40s | %10s | %7s |\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'; }

part=$(best_ms 0 "SELECT sum(persian_part('year', d)) FROM days")
extract=$(best_ms 0 "SELECT sum(extract(year FROM d)::int) FROM days")
part_tz=$(best_ms 0 "SELECT sum(persian_part('year', ts)) FROM days")
extract_tz=$(best_ms 0 "SELECT sum(extract(year FROM ts)::int) FROM days")
to_char_persian=$(best_ms 0 "SELECT count(persian_to_char(d, 'YYYY/MM/DD')) FROM days")
date=$(best_ms 0 "SELECT count(persian_date(d)) FROM days")
to_char=$(best_ms 0 "SELECT count(to_char(d, 'YYYY/MM/DD')) FROM days")
scan=$(best_ms 0 "SELECT count(d) FROM days")
plpgsql=$(best_ms 0 "SELECT count(plpgsql_jalali(d)) FROM days" 1)
part4=$(best_ms 4 "SELECT sum(persian_part('year', d)) FROM days")
date4=$(best_ms 4 "SELECT count(persian_date(d)) FROM days")
fdw_text=$(best_ms 0 "SELECT persian_trunc('month', d), count(*) FROM remote_days GROUP BY 1")
fdw_unit=$(best_ms 0 "SELECT persian_trunc('month'::persian_unit, d), count(*) FROM remote_days GROUP BY 1")

row "query" "ms" "against" "ms" "ratio"
row "---" "---:" "---" "---:" "---:"
row "sum(persian_part('year', d))" "$part" "sum(extract(year FROM d)::int)" "$extract" "$(ratio "$part" "$extract")"
row "sum(persian_part('year', ts)), timestamptz" "$part_tz" "sum(extract(year FROM ts)::int)" "$extract_tz" "$(ratio "$part_tz" "$extract_tz")"
row "count(persian_date(d))" "$date" "count(to_char(d, 'YYYY/MM/DD'))" "$to_char" "$(ratio "$date" "$to_char")"
row "count(persian_to_char(d, 'YYYY/MM/DD'))" "$to_char_persian" "count(to_char(d, 'YYYY/MM/DD'))" "$to_char" "$(ratio "$to_char_persian" "$to_char")"
row "count(plpgsql_jalali(d)) (one run)" "$plpgsql" "count(persian_date(d))" "$date" "$(ratio "$plpgsql" "$date")"
# The conversions alone: each query's time less that of count(d), the same scan without one.
row "the same less count(d), the conversion alone" "$(minus "$plpgsql" "$scan")" \
  "the same less count(d)" "$(minus "$date" "$scan")" \
  "$(ratio "$(minus "$plpgsql" "$scan")" "$(minus "$date" "$scan")")"
row "count(d), the scan alone" "$scan" "" "" ""
row "sum(persian_part('year', d)), 0 workers" "$part" "the same, ${workers:-0} workers" "$part4" "$(ratio "$part" "$part4")"
row "count(persian_date(d)), 0 workers" "$date" "the same, $(launched "SELECT count(persian_date(d)) FROM days") workers" "$date4" "$(ratio "$date" "$date4")"
row "by month over postgres_fdw, the text form" "$fdw_text" "the persian_unit form, sent" "$fdw_unit" "$(ratio "$fdw_text" "$fdw_unit")"
