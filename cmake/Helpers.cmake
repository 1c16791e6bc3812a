# SPDX-License-Identifier: MIT

# persiandate_part_option(<option> <default> <description>): an optional part's switch, which
# takes ON, OFF or AUTO (or any CMake boolean).
function(persiandate_part_option option default description)
  set(${option} ${default} CACHE STRING "${description}: ON, OFF or AUTO (built when found)")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${option}}" value)
  if(NOT value MATCHES "^(AUTO|ON|OFF|TRUE|FALSE|YES|NO|Y|N|1|0)$")
    message(FATAL_ERROR "${option} is '${${option}}'; it takes ON, OFF or AUTO.")
  endif()
endfunction()

# persiandate_skip(<part> <reason>): notes a part left out, for persiandate_report_skipped().
function(persiandate_skip part reason)
  set_property(GLOBAL APPEND PROPERTY PERSIANDATE_SKIPPED "${part}: ${reason}")
endfunction()

# persiandate_find_part(<result> <option> <part> <dependency> <find_package arguments>...):
# finds one dependency of a part. <result> starts as whether <option> asks for the part (ON or
# AUTO) and ends ON only when every dependency looked for so far was found. A dependency that
# an ON option needs and that is missing stops the configuration; under AUTO the part is
# skipped with a note. A macro, so that what find_package defines stays visible to the caller.
macro(persiandate_find_part result option part dependency package)
  string(TOUPPER "${${option}}" persiandate_value)
  if(NOT DEFINED ${result})
    if(persiandate_value STREQUAL "AUTO" OR ${persiandate_value})
      set(${result} ON)
    else()
      set(${result} OFF)
    endif()
  endif()
  if(${result})
    find_package(${package} ${ARGN} QUIET)
    if(NOT ${package}_FOUND)
      set(${result} OFF)
      if(persiandate_value STREQUAL "AUTO")
        persiandate_skip("${part}" "${dependency} not found (${option}=ON requires it, OFF \
skips it without this note)")
      else()
        message(FATAL_ERROR "${option} is ${${option}}, but ${dependency} was not found "
          "(needed for ${part}). Install it, point CMAKE_PREFIX_PATH at it, or set ${option} to "
          "AUTO or OFF.")
      endif()
    endif()
  endif()
endmacro()

# persiandate_report(<part>...): says which parts this configuration builds and which optional
# parts it leaves out, and why.
function(persiandate_report)
  list(JOIN ARGN ", " built)
  message(STATUS "PersianDate ${PROJECT_VERSION}: building ${built}")
  get_property(skipped GLOBAL PROPERTY PERSIANDATE_SKIPPED)
  foreach(note IN LISTS skipped)
    message(STATUS "PersianDate: skipping ${note}")
  endforeach()
endfunction()

# persiandate_pc_dir(<variable> <dir>): an install directory as pkg-config should read it.
function(persiandate_pc_dir variable dir)
  if(IS_ABSOLUTE "${dir}")
    set(${variable} "${dir}" PARENT_SCOPE)
  else()
    set(${variable} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# persiandate_warnings(target): the project's warning set, as errors when asked for, for the
# compilers that take it (GCC and clang; MSVC gets /W4); other compilers keep their defaults.
function(persiandate_warnings target)
  set(gnu $<CXX_COMPILER_ID:GNU,Clang,AppleClang>)
  set(msvc $<CXX_COMPILER_ID:MSVC>)
  set(strict $<BOOL:${PERSIANDATE_WARNINGS_AS_ERRORS}>)
  target_compile_options(${target} PRIVATE
    $<${gnu}:-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow>
    $<$<AND:${gnu},${strict}>:-Werror>
    $<${msvc}:/W4> $<$<AND:${msvc},${strict}>:/WX>)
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

# persiandate_library(target): what each of the library's own libraries shares. Only what
# PERSIANDATE_API marks is exported, everything else is compiled hidden; PERSIANDATE_BUILDING
# tells <persiandate/export.h> that the library is being built, PERSIANDATE_SHARED (for its
# users too) that it is a shared one. Installed, a shared library finds the others beside it
# through an $ORIGIN RUNPATH, wherever the prefix was moved.
function(persiandate_library target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON POSITION_INDEPENDENT_CODE ON INSTALL_RPATH "$ORIGIN")
  target_compile_definitions(${target} PRIVATE PERSIANDATE_BUILDING)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    target_compile_definitions(${target} PUBLIC PERSIANDATE_SHARED)
  endif()
endfunction()

# persiandate_program(target): an installed program linked with the shared libraries finds the shared libraries of its prefix
# through a RUNPATH relative to itself ($ORIGIN/../lib for the usual directories), so that a
# prefix outside the system's runs without LD_LIBRARY_PATH. CMAKE_SKIP_INSTALL_RPATH (as a
# distribution's packaging may set it) drops it.
function(persiandate_program target)
  get_target_property(type persiandate_calendar TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    return()  # linked with the static libraries: nothing to find
  endif()
  if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(libdir "${CMAKE_INSTALL_LIBDIR}")
  else()
    set(libdir "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}")
  endif()
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(bindir "${CMAKE_INSTALL_BINDIR}")
  else()
    set(bindir "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
  endif()
  if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(rpath "${libdir}")  # an absolute directory stays where it is when the prefix moves
  else()
    file(RELATIVE_PATH relative "${bindir}" "${libdir}")
    set(rpath "$ORIGIN/${relative}")
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
endfunction()
