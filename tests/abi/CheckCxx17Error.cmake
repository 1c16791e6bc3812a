# SPDX-License-Identifier: MIT
# cmake -P script: each of HEADERS, included alone and first in a translation unit of its own, and
# SOURCE, which includes them all, fail to compile as C++17 with exactly one error, the one that
# says C++20 is needed; as C++20 each compiles. WORK is a folder for the one-header units.
set(flags "")
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()

set(sources ${SOURCE})
file(MAKE_DIRECTORY ${WORK})
foreach(header IN LISTS HEADERS)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(unit ${WORK}/${name}.cpp)
  file(WRITE ${unit} "#include <${header}>\nint main() { return 0; }\n")
  list(APPEND sources ${unit})
endforeach()

foreach(source IN LISTS sources)
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${flags} ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "[^\n]*: (fatal )?error:[^\n]*" errors "${err}")  # diagnostics, not the source quoted
  list(LENGTH errors count)
  if(result EQUAL 0 OR NOT count EQUAL 1 OR NOT err MATCHES "PersianDate needs C\\+\\+20")
    message(FATAL_ERROR "${source} as C++17: expected one error saying that C++20 is needed; "
      "got status ${result} and ${count} errors:\n${out}${err}")
  endif()

  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} as C++20 should compile:\n${out}${err}")
  endif()
endforeach()
