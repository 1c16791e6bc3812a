# SPDX-License-Identifier: MIT
# cmake -P script: the shared LIBRARIES export (nm -D, demangled) every function and variable
# that HEADERS declare with PERSIANDATE_API, nothing else of their namespaces, and nothing that names a
# detail namespace, not even in a parameter's type.
cmake_minimum_required(VERSION 3.25)  # if(IN_LIST)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunChecked.cmake)

# The marked declarations, as namespace::Name.
set(api "")
foreach(header IN LISTS HEADERS)
  file(READ ${header} text)
  # Functions (the name before "(") and variables (before ";", read as "@": a list separator),
  # each in the public namespace whose block holds it: the text is cut into one piece a block.
  string(REPLACE ";" "@" text "${text}")
  string(REGEX REPLACE "\nnamespace (modPersianDate|modHost|persian) {" ";\\1 {" blocks "${text}")
  list(POP_FRONT blocks)  # what comes before the first block
  foreach(block IN LISTS blocks)
    string(REGEX MATCH "^[A-Za-z]+" namespace "${block}")
    string(REGEX MATCHALL "\nPERSIANDATE_API [^(@]* [A-Za-z0-9_]+[(@]" declarations "${block}")
    foreach(declaration IN LISTS declarations)
      string(REGEX MATCH "([A-Za-z0-9_]+)[(@]$" ignored "${declaration}")
      list(APPEND api "${namespace}::${CMAKE_MATCH_1}")
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES api)
foreach(name modPersianDate::FormatPersianDate modPersianDate::ObservedYears modHost::Today
    modHost::SetTodayForTesting persian::to_hijri persian::add_working_days)
  if(NOT name IN_LIST api)  # the headers were not read as they are written
    message(FATAL_ERROR "${name} not found among the declarations of ${HEADERS}: ${api}")
  endif()
endforeach()

set(exported "")
foreach(library IN LISTS LIBRARIES)
  run(${NM} -D --defined-only -C ${library})
  string(REGEX MATCHALL "[^\n]*[^_]detail::[^\n]*" details "${output}")
  if(details)
    list(JOIN details "\n" details)
    message(FATAL_ERROR "${library} exports detail:\n${details}")
  endif()
  # Each symbol's own name, after its address and type letter (not the types of its parameters).
  string(REGEX MATCHALL "[0-9a-f]+ [A-Za-z] (modPersianDate|modHost|persian)::[A-Za-z0-9_]+" names
    "${output}")
  list(TRANSFORM names REPLACE "^[0-9a-f]+ [A-Za-z] " "")
  list(APPEND exported ${names})
endforeach()

foreach(name IN LISTS api)
  if(NOT name IN_LIST exported)
    message(FATAL_ERROR "${name} is declared with PERSIANDATE_API but not exported by ${LIBRARIES}")
  endif()
endforeach()
foreach(name IN LISTS exported)
  if(NOT name IN_LIST api)
    message(FATAL_ERROR "${name} is exported but not declared with PERSIANDATE_API in ${HEADERS}")
  endif()
endforeach()
