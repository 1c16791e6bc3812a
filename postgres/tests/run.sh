#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extension's regression tests against a real PostgreSQL server: a fresh private cluster
# (see cluster.sh) with the extension installed, the library's own dates of 1900..2100 written
# by referenceDays, and pg_regress running the SQL files of sql/ against expected/. The cluster
# is stopped and removed afterwards, also when a test fails.
#
# run.sh BINDIR SHAREDIR PKGLIBDIR PG_REGRESS MODULE EXTENSION REFERENCE_DAYS TESTS...
# With PERSIANDATE_PG_RESULTS set to a directory, the output of each test is copied there, to
# be read (and, once checked, committed to expected/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bindir=$1 sharedir=$2 pkglibdir=$3 pg_regress=$4 module=$5 extension=$6 reference=$7
shift 7
source "$here/cluster.sh"

cluster_start "$bindir" "$sharedir" "$pkglibdir" "$module" "$extension"
regress=$cluster_dir/regress
mkdir -p "$regress"
cp -r "$here/sql" "$here/expected" "$regress/"
"$reference" "$regress/reference-days.txt"
[ -z "$cluster_user" ] || chown -R "$cluster_user" "$regress"

status=0
(cd "$regress" && cluster_as_user env PERSIANDATE_DAYS="$regress/reference-days.txt" \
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
