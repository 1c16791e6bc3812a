# SPDX-License-Identifier: MIT
# Sourced by the extension's tests and benchmark: a private PostgreSQL server with the extension
# installed, made in a temporary directory and removed when the sourcing script exits, however
# it exits.
#
# PostgreSQL reads extension control files only from its share directory, which the server
# finds relative to its own binary. So the server runs from a copy of the installation tree
# (bin, lib and share in their installed layout) in the temporary directory, where the
# extension is installed: nothing is written into the system's directories. The server listens
# on a Unix socket in the temporary directory only. As root (CI) it runs as the unprivileged
# user nobody, which owns the temporary directory; everything it reads is copied there, since
# the build tree may lie under a directory that nobody cannot read.
#
# cluster_start BINDIR SHAREDIR PKGLIBDIR MODULE EXTENSION [SETTING...]
#   BINDIR, SHAREDIR and PKGLIBDIR as pg_config gives them; MODULE the extension's module and
#   EXTENSION the directory of its control file and scripts (the build's postgres/extension);
#   each SETTING (name=value) goes to the server's configuration. Then:
#   cluster_dir       the temporary directory (owned by the server's user)
#   cluster_as_user   runs a command as the server's user: cluster_as_user psql ...
#   cluster_bindir    the private copy's bin directory (psql, pg_regress's --bindir)
#   cluster_socket    the socket directory (for --host) and PGHOST/PGPORT/PGUSER, exported
#
# cluster_add_server PORT [SETTING...]
#   a second server of the same installation (the extension installed there too), its data in
#   the temporary directory, listening on the same socket directory at PORT only; stopped and
#   removed with the first. For the tests of a foreign server (postgres_fdw).

cluster_dir=
cluster_user=
cluster_data=
cluster_servers=()

cluster_stop() {
  local data
  for data in "${cluster_servers[@]}"; do
    if [ -f "$data/postmaster.pid" ]; then
      cluster_as_user "$cluster_bindir/pg_ctl" stop -D "$data" -m immediate -w >/dev/null 2>&1 || true
    fi
  done
  if [ -n "$cluster_dir" ]; then
    rm -rf "$cluster_dir"
  fi
}

cluster_as_user() {
  if [ -n "$cluster_user" ]; then
    runuser -u "$cluster_user" -- env PGHOST="$PGHOST" PGPORT="$PGPORT" PGUSER="$PGUSER" "$@"
  else
    "$@"
  fi
}

# Copies the directory $1 of the installation to the same place under $2.
cluster_copy_tree() {
  mkdir -p "$2$(dirname "$1")"
  cp -a "$1" "$2$1"
}

cluster_start() {
  local bindir=$1 sharedir=$2 pkglibdir=$3 module=$4 extension=$5
  shift 5
  trap cluster_stop EXIT
  trap 'exit 130' INT TERM
  cluster_dir=$(mktemp -d "${TMPDIR:-/tmp}/persiandate-pg.XXXXXX")
  local root=$cluster_dir/install
  # bin and lib share a parent on Debian (/usr/lib/postgresql/15); copy each once.
  local copied=()
  for dir in "$(dirname "$bindir")" "$(dirname "$pkglibdir")" "$sharedir"; do
    case " ${copied[*]-} " in *" $dir "*) continue ;; esac
    cluster_copy_tree "$dir" "$root"
    copied+=("$dir")
  done
  cluster_bindir=$root$bindir
  cp "$module" "$root$pkglibdir/"
  cp "$extension"/persiandate.control "$extension"/persiandate--*.sql "$root$sharedir/extension/"

  if [ "$(id -u)" -eq 0 ]; then
    cluster_user=nobody
    chown -R "$cluster_user" "$cluster_dir"
  fi
  cluster_data=$cluster_dir/data
  cluster_socket=$cluster_dir/socket
  mkdir -p "$cluster_socket"
  [ -z "$cluster_user" ] || chown "$cluster_user" "$cluster_socket"
  export PGHOST=$cluster_socket PGPORT=5432 PGUSER=postgres

  cluster_server "$cluster_data" "$PGPORT" "$@"
}

# cluster_server DATA PORT [SETTING...]: a server made and started in DATA, at PORT.
cluster_server() {
  local data=$1 port=$2
  shift 2
  cluster_servers+=("$data")
  cluster_as_user "$cluster_bindir/initdb" -D "$data" -U postgres --auth=trust \
    --no-locale -E UTF8 --no-sync >"$data.initdb.log" 2>&1 ||
    { cat "$data.initdb.log"; return 1; }
  {
    echo "listen_addresses = ''"
    echo "unix_socket_directories = '$cluster_socket'"
    echo "port = $port"
    echo "fsync = off"
    for setting in "$@"; do echo "$setting"; done
  } >>"$data/postgresql.conf"
  cluster_as_user "$cluster_bindir/pg_ctl" start -D "$data" -w -l "$data.log" \
    >/dev/null || { cat "$data.log"; return 1; }
}

cluster_add_server() {
  local port=$1
  shift
  cluster_server "$cluster_dir/data-$port" "$port" "$@"
}
