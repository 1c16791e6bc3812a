# SPDX-License-Identifier: MIT
# cmake -P script: configures, builds, runs and installs the consumer project, which adds
# SOURCE_DIR with add_subdirectory, in a Debug build; checks that the build type stays Debug
# and that the install holds the consumer's program alone. Then configures it once more without
# a build type and checks that none was forced into its cache.
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunChecked.cmake)

# The build type in a build folder's cache.
function(cached_build_type build variable)
  file(STRINGS ${build}/CMakeCache.txt line REGEX "^CMAKE_BUILD_TYPE:")
  string(REGEX REPLACE "^CMAKE_BUILD_TYPE:[A-Z]*=" "" type "${line}")
  set(${variable} "${type}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" " " flags "${CXX_FLAGS}")  # the sanitizers of the enclosing build, if any
set(configure ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DPERSIANDATE_SOURCE_DIR=${SOURCE_DIR}
  "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")

set(build ${WORK_DIR}/debug)
run(${configure} -B ${build} -DCMAKE_BUILD_TYPE=Debug)
cached_build_type(${build} type)
if(NOT type STREQUAL "Debug")
  message(FATAL_ERROR "The consumer's build type became '${type}', expected Debug")
endif()
run(${CMAKE_COMMAND} --build ${build})
run(${build}/host)
if(NOT output STREQUAL "1387/5/24 7\n")
  message(FATAL_ERROR "The consumer printed '${output}', expected '1387/5/24 7'")
endif()

run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/prefix ${WORK_DIR}/prefix/*)
if(NOT installed STREQUAL "bin/host")
  message(FATAL_ERROR "The consumer's install holds '${installed}', expected 'bin/host' alone")
endif()

set(build ${WORK_DIR}/default)
run(${configure} -B ${build})
cached_build_type(${build} type)
if(NOT type STREQUAL "")
  message(FATAL_ERROR "Adding the project set the consumer's build type to '${type}'")
endif()
