#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's private install, command for command, in a temporary directory in place of
# /tmp/pg: the server's tree copied, the extension installed into the copy with DESTDIR, a
# server made and started there on a Unix socket in the directory only, and the extension
# created and called; the server is stopped and the directory removed however the run ends.
# As root (CI) the server runs as nobody.
#
# privateInstall.sh CMAKE BUILD_DIR PG_BINDIR PG_SHAREDIR
set -euo pipefail
cmake=$1 build=$2 bindir=$3 sharedir=$4
pg=$(mktemp -d "${TMPDIR:-/tmp}/persiandate-install.XXXXXX")
user=()
[ "$(id -u)" -ne 0 ] || user=(runuser -u nobody --)
stop() {
  [ ! -f "$pg/data/postmaster.pid" ] || "${user[@]}" "$pg$bindir/pg_ctl" -D "$pg/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg"
}
trap stop EXIT

lib=$(dirname "$(dirname "$bindir")")     # /usr/lib/postgresql
share=$(dirname "$sharedir")              # /usr/share/postgresql
mkdir -p "$pg$(dirname "$lib")" "$pg$(dirname "$share")"
cp -a "$lib" "$pg$(dirname "$lib")/" && cp -a "$share" "$pg$(dirname "$share")/"
DESTDIR=$pg "$cmake" --install "$build" --component PostgreSQL >/dev/null
[ ${#user[@]} -eq 0 ] || chown -R nobody "$pg"
"${user[@]}" "$pg$bindir/initdb" -D "$pg/data" --no-sync >"$pg/initdb.log" 2>&1 || { cat "$pg/initdb.log"; exit 1; }
"${user[@]}" "$pg$bindir/pg_ctl" -D "$pg/data" -l "$pg/log" -o "-k $pg -c listen_addresses=''" -w start >/dev/null ||
  { cat "$pg/log"; exit 1; }
"${user[@]}" "$pg$bindir/psql" -X -h "$pg" -d postgres -v ON_ERROR_STOP=1 -c 'CREATE EXTENSION persiandate'
answer=$("${user[@]}" "$pg$bindir/psql" -X -At -h "$pg" -d postgres -c \
  "SELECT extversion || ' ' || persian_date(date '2025-03-20') FROM pg_extension WHERE extname = 'persiandate'")
echo "$answer"
[ "$answer" = "1.2 1403/12/30" ]
