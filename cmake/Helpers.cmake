# SPDX-License-Identifier: MIT
# persiandate_warnings(target): the project's warning set, as errors when asked for.
function(persiandate_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    -Wshadow $<$<BOOL:${PERSIANDATE_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# persiandate_gtest(name SOURCES ... LIBRARIES ...): a GoogleTest program whose tests ctest runs.
function(persiandate_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  persiandate_warnings(${name})
  gtest_discover_tests(${name} NO_PRETTY_VALUES)
endfunction()

# persiandate_qtest(name SOURCES ... LIBRARIES ...): a QtTest program run on the offscreen
# platform under the C locale, so that dates read M/d/yyyy.
function(persiandate_qtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
  persiandate_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;LANG=C;LANGUAGE=")
endfunction()
