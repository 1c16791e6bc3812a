# SPDX-License-Identifier: MIT
# cmake -P script: each of OBJECTS, a consumer calling the observed procedures at run time,
# defines no symbol of the observed calendar's table, and reads the library's instead.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunChecked.cmake)

foreach(object IN LISTS OBJECTS)
  run(${NM} -C --defined-only ${object})
  string(REGEX MATCHALL "[^\n]*(observed::table|LongYears|WordFirstDays)[^\n]*" copies "${output}")
  if(copies)
    list(JOIN copies "\n" copies)
    message(FATAL_ERROR "${object} holds a copy of the observed table:\n${copies}")
  endif()
  run(${NM} -C --undefined-only ${object})
  if(NOT output MATCHES "modPersianDate::ObservedYears\n")
    message(FATAL_ERROR "${object} does not read modPersianDate::ObservedYears:\n${output}")
  endif()
endforeach()
