# SPDX-License-Identifier: MIT
# cmake -P script: installs BUILD_DIR's programs into WORK_DIR/prefix and checks that pdate and
# its manual page are there, beside the window program when that is built, and that the
# installed pdate runs.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunChecked.cmake)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component Application)
foreach(file ${BINDIR}/pdate ${MANDIR}/man1/pdate.1)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} was not installed into ${prefix}")
  endif()
endforeach()
if(WINDOW AND NOT EXISTS ${prefix}/${BINDIR}/persiandate)
  message(FATAL_ERROR "pdate was installed, but not beside ${BINDIR}/persiandate")
endif()

run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${BUILD_DIR}/calendar:${BUILD_DIR}/host
  PDATE_TODAY=2008-08-14 ${prefix}/${BINDIR}/pdate)
if(NOT output STREQUAL "1387/5/24\n")
  message(FATAL_ERROR "the installed pdate printed '${output}', expected '1387/5/24'")
endif()
