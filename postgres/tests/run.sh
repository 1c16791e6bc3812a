#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extension's regression tests against a real PostgreSQL server: a fresh private cluster
# (see cluster.sh) with the extension installed, the library's own dates of 1900..2100 written
# by referenceDays, and pg_regress running the SQL files of sql/ against expected/. The cluster
# is stopped and removed afterwards, also when a test fails.
#
# run.sh BINDIR SHAREDIR PKGLIBDIR PG_REGRESS MODULE EXTENSION REFERENCE_DAYS ENGINE_DAYS TESTS...
# (ENGINE_DAYS: persiandate_engine_days, whose facts of 1900..2100 the tests compare with)
# With PERSIANDATE_PG_RESULTS set to a directory, the output of each test is copied there, to
# be read (and, once checked, committed to expected/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bindir=$1 sharedir=$2 pkglibdir=$3 pg_regress=$4 module=$5 extension=$6 reference=$7
engine=$8
shift 8
source "$here/cluster.sh"

cluster_start "$bindir" "$sharedir" "$pkglibdir" "$module" "$extension"
# A second server, the foreign server of the postgres_fdw tests, with the extension and tables
# of days of its own (payments: the README's; moments: a timestamptz of each).
remote_port=$((PGPORT + 1))
cluster_add_server "$remote_port"
cluster_as_user "$cluster_bindir/psql" -X -q -v ON_ERROR_STOP=1 -p "$remote_port" -d postgres <<'SQL'
CREATE EXTENSION persiandate;
CREATE TABLE remote_days AS
  SELECT d::date AS day, (extract(doy FROM d) * 10)::int AS amount
  FROM generate_series(date '2023-03-21', date '2025-03-20', interval '1 day') AS g(d);
ANALYZE remote_days;
CREATE TABLE payments AS SELECT day AS paid_on, amount FROM remote_days;
ANALYZE payments;
CREATE TABLE moments AS SELECT day + time '12:00' AT TIME ZONE 'UTC' AS moment FROM remote_days;
SQL
regress=$cluster_dir/regress
mkdir -p "$regress"
cp -r "$here/sql" "$here/expected" "$regress/"
cp "$here/../../README.md" "$regress/README.md"   # its examples are a test
"$reference" "$regress/reference-days.txt"
for rule in observed arithmetic; do
  "$engine" --from 1900 --to 2100 --rule "$rule" >"$regress/engine-$rule.csv"
done
[ -z "$cluster_user" ] || chown -R "$cluster_user" "$regress"

status=0
(cd "$regress" && cluster_as_user env PERSIANDATE_DAYS="$regress/reference-days.txt" \
  PERSIANDATE_ENGINE_OBSERVED="$regress/engine-observed.csv" \
  PERSIANDATE_ENGINE_ARITHMETIC="$regress/engine-arithmetic.csv" \
  PERSIANDATE_REMOTE_HOST="$cluster_socket" PERSIANDATE_REMOTE_PORT="$remote_port" \
  PERSIANDATE_README="$regress/README.md" \
  "$pg_regress" --host="$cluster_socket" --port="$PGPORT" --user=postgres \
  --bindir="$cluster_bindir" --inputdir="$regress" --outputdir="$regress" \
  --dbname=persiandate_regress "$@") || status=$?
if [ -n "${PERSIANDATE_PG_RESULTS:-}" ]; then
  mkdir -p "$PERSIANDATE_PG_RESULTS"
  cp "$regress"/results/*.out "$PERSIANDATE_PG_RESULTS/"
fi
if [ "$status" -ne 0 ] && [ -f "$regress/regression.diffs" ]; then
  cat "$regress/regression.diffs"
fi
exit "$status"
