# SPDX-License-Identifier: MIT
# cmake -P script: install BUILD_DIR into WORK_DIR/prefix, then build and run the consumer
# program against that prefix alone: as a CMake project (find_package), and compiled directly
# with the flags pkg-config gives (unless PKG_CONFIG is empty); so are the modern consumer, through
# fmt with WITH_FMT, and the consumer of the lunar calendar and holidays. SHARED: the libraries are
# shared.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
# The second line: 2025-03-21 is 1404/1/1 observed and 1404/1/2 arithmetic, and back; text
# typed with Persian digits; 1404/1/1 observed in Persian digits and letters.
set(expected "1387/5/24 2008/8/14 ${VERSION} ${VERSION}\n1404/1/1 1404/1/2 2025-03-21 1387/5/24 جمعه ۱ فروردین ۱۴۰۴\n")

# The modern consumer (consumer/modern.cpp), through fmt when WITH_FMT.
set(expected_modern "1403/12/30 1404/1/1 1404/7/30 Friday 1387/5/24,1403/12/30,1404/1/1,1404/7/30\n")

# The consumer of <persiandate/holidays.h> (consumer/holidays.cpp).
set(expected_holidays "1448/7/13 published holiday 20 Nowruz\n")

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunChecked.cmake)

# Runs a consumer as a user would, with no LD_LIBRARY_PATH: in a shared build the programs find
# the libraries through their RUNPATH, and the libraries each other through theirs ($ORIGIN).
function(expect_output program expected)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${program})
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${program} printed '${output}', expected '${expected}'")
  endif()
endfunction()

# The library component alone: headers, libraries and packages, no program, page or icon.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component library)
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
foreach(file IN LISTS installed)
  if(NOT file MATCHES "^(include|${LIBDIR})/")
    message(FATAL_ERROR "--component library installed ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/include/persiandate/testing.h)
  message(FATAL_ERROR "the testing header was installed")
endif()
string(REPLACE ";" " " flags "${CXX_FLAGS}")  # the library's sanitizers, if it has them

# Through find_package.
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    -DWITH_FMT=${WITH_FMT})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
expect_output(${WORK_DIR}/build/consumer "${expected}")
expect_output(${WORK_DIR}/build/modern "${expected_modern}")
expect_output(${WORK_DIR}/build/holidays "${expected_holidays}")

# Through pkg-config, which looks only into the prefix.
if(PKG_CONFIG)
  set(pkg_config ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${prefix}/${LIBDIR}/pkgconfig
    PKG_CONFIG_PATH= ${PKG_CONFIG})
  run(${pkg_config} --modversion persiandate)
  if(NOT output STREQUAL "${VERSION}\n")
    message(FATAL_ERROR "pkg-config gives version '${output}', expected '${VERSION}'")
  endif()
  run(${pkg_config} --cflags --libs persiandate)
  separate_arguments(pc_flags UNIX_COMMAND "${output}")
  separate_arguments(sanitizers UNIX_COMMAND "${flags}")
  # A prefix outside the system's: the program records where its libraries are, as users of
  # such a prefix link (pkg-config gives no run-time path).
  set(rpath "")
  if(SHARED)
    set(rpath -Wl,-rpath,${prefix}/${LIBDIR})
  endif()
  run(${CXX_COMPILER} -std=c++20 ${sanitizers} ${CONSUMER_DIR}/main.cpp ${pc_flags} ${rpath}
    -o ${WORK_DIR}/consumer-pkgconfig)
  expect_output(${WORK_DIR}/consumer-pkgconfig "${expected}")
  set(fmt "")
  if(WITH_FMT)
    set(fmt -DCONSUMER_WITH_FMT -lfmt)  # Debian's fmt, in the system's directories
  endif()
  run(${CXX_COMPILER} -std=c++20 ${sanitizers} ${CONSUMER_DIR}/modern.cpp ${pc_flags} ${fmt}
    ${rpath} -o ${WORK_DIR}/modern-pkgconfig)
  expect_output(${WORK_DIR}/modern-pkgconfig "${expected_modern}")
  run(${CXX_COMPILER} -std=c++20 ${sanitizers} ${CONSUMER_DIR}/holidays.cpp ${pc_flags} ${rpath}
    -o ${WORK_DIR}/holidays-pkgconfig)
  expect_output(${WORK_DIR}/holidays-pkgconfig "${expected_holidays}")
endif()
