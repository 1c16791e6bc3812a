# SPDX-License-Identifier: MIT
# cmake -P script: installs BUILD_DIR's components into WORK_DIR/prefix one at a time and checks
# what each holds: runtime pdate and its manual page, gui (when WINDOW) the window program
# beside it with its desktop entry and icons; with SHARED, library too, whose shared libraries
# the programs then need. Then it moves the prefix elsewhere and runs the installed programs
# there without LD_LIBRARY_PATH, as they find their libraries relative to themselves.
cmake_minimum_required(VERSION 3.25)  # the policies of the project, if(IN_LIST) among them
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunChecked.cmake)

# install_component(component file...): installs the component and checks that it wrote
# exactly the files given (relative to the prefix), beside what earlier components wrote.
set(expected_files "")
function(install_component component)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
  list(APPEND expected_files ${ARGN})
  file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
  foreach(file IN LISTS installed)
    if(NOT file IN_LIST expected_files AND NOT component STREQUAL "library")
      message(FATAL_ERROR "--component ${component} installed ${file}")
    endif()
  endforeach()
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "--component ${component} did not install ${file}")
    endif()
  endforeach()
  set(expected_files ${expected_files} PARENT_SCOPE)
endfunction()

install_component(runtime ${BINDIR}/pdate ${MANDIR}/man1/pdate.1)
if(WINDOW)
  install_component(gui ${BINDIR}/persiandate ${DATADIR}/applications/persiandate.desktop
    ${DATADIR}/icons/hicolor/32x32/apps/persiandate.png
    ${DATADIR}/icons/hicolor/scalable/apps/persiandate.svg)
endif()
if(SHARED)
  install_component(library)
endif()

# Anywhere the prefix goes, its programs run.
set(moved ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})
run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH PDATE_TODAY=2008-08-14 ${moved}/${BINDIR}/pdate)
if(NOT output STREQUAL "1387/5/24\n")
  message(FATAL_ERROR "the installed pdate printed '${output}', expected '1387/5/24'")
endif()
if(WINDOW)
  run(${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${moved}/${BINDIR}/persiandate --help)
endif()
