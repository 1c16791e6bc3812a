# SPDX-License-Identifier: MIT
# cmake -P script: SOURCE, including the public headers from INCLUDES, fails to compile as C++17
# with exactly one error, the one that says C++20 is needed; as C++20 it compiles.
set(flags "")
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()

execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${flags} ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "[^\n]*: (fatal )?error:[^\n]*" errors "${err}")  # diagnostics, not the source quoted
list(LENGTH errors count)
if(result EQUAL 0 OR NOT count EQUAL 1 OR NOT err MATCHES "PersianDate needs C\\+\\+20")
  message(FATAL_ERROR "As C++17, expected one error saying that C++20 is needed; got status "
    "${result} and ${count} errors:\n${out}${err}")
endif()

execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "As C++20 the consumer should compile:\n${out}${err}")
endif()
