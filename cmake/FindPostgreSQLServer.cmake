# SPDX-License-Identifier: MIT
# Finds what building a PostgreSQL server extension needs, through pg_config:
#   PostgreSQLServer_FOUND, PostgreSQLServer_VERSION (e.g. 15.20)
#   PostgreSQLServer_INCLUDE_DIR  the server's headers (postgres.h)
#   PostgreSQLServer_BINDIR       where postgres, initdb, pg_ctl and psql are
#   PostgreSQLServer_PKGLIBDIR    where extension modules are installed ($libdir)
#   PostgreSQLServer_SHAREDIR     whose extension/ holds control files and scripts
#   PostgreSQLServer_PG_REGRESS   the regression test driver, when the development files have it
# A version given to find_package is the major version wanted (15); PostgreSQLServer_PG_CONFIG
# may name another pg_config. Debian keeps each major version's pg_config under
# /usr/lib/postgresql/<major>/bin, looked at first for the version asked for.
set(persiandate_pg_hints)
if(PostgreSQLServer_FIND_VERSION_MAJOR)
  list(APPEND persiandate_pg_hints /usr/lib/postgresql/${PostgreSQLServer_FIND_VERSION_MAJOR}/bin)
endif()
find_program(PostgreSQLServer_PG_CONFIG pg_config HINTS ${persiandate_pg_hints})

if(PostgreSQLServer_PG_CONFIG)
  foreach(what IN ITEMS VERSION INCLUDEDIR-SERVER BINDIR PKGLIBDIR SHAREDIR)
    string(TOLOWER "${what}" flag)
    execute_process(COMMAND ${PostgreSQLServer_PG_CONFIG} --${flag} OUTPUT_VARIABLE value
      RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(failed)
      set(value "")
    endif()
    set(persiandate_pg_${what} "${value}")
  endforeach()
  string(REGEX REPLACE "^PostgreSQL ([0-9.]+).*$" "\\1" PostgreSQLServer_VERSION
    "${persiandate_pg_VERSION}")
  set(PostgreSQLServer_BINDIR "${persiandate_pg_BINDIR}")
  set(PostgreSQLServer_PKGLIBDIR "${persiandate_pg_PKGLIBDIR}")
  set(PostgreSQLServer_SHAREDIR "${persiandate_pg_SHAREDIR}")
  find_path(PostgreSQLServer_INCLUDE_DIR postgres.h
    HINTS "${persiandate_pg_INCLUDEDIR-SERVER}" NO_DEFAULT_PATH)
  find_program(PostgreSQLServer_PG_REGRESS pg_regress
    HINTS "${PostgreSQLServer_PKGLIBDIR}/pgxs/src/test/regress" NO_DEFAULT_PATH)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(PostgreSQLServer
  REQUIRED_VARS PostgreSQLServer_PG_CONFIG PostgreSQLServer_INCLUDE_DIR PostgreSQLServer_PKGLIBDIR
    PostgreSQLServer_SHAREDIR
  VERSION_VAR PostgreSQLServer_VERSION HANDLE_VERSION_RANGE)
