# SPDX-License-Identifier: MIT
# Fails unless the README's block between BEGIN and END is exactly what PROGRAM prints.
# cmake -DPROGRAM=... -DREADME=... -DBEGIN=... -DEND=... -P checkReadmeBlock.cmake
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE printed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
file(READ ${README} readme)
string(FIND "${readme}" "${BEGIN}" begin)
string(FIND "${readme}" "${END}" end)
if(begin LESS 0 OR end LESS begin)
  message(FATAL_ERROR "${README} has no block between '${BEGIN}' and '${END}'")
endif()
string(LENGTH "${BEGIN}" beginLength)
math(EXPR from "${begin} + ${beginLength}")
math(EXPR length "${end} - ${from}")
string(SUBSTRING "${readme}" ${from} ${length} block)
set(expected "\n\n${printed}\n")
if(NOT block STREQUAL expected)
  message(FATAL_ERROR "The README's table differs from what ${PROGRAM} prints.\n"
    "README:${block}\nPrinted:${expected}")
endif()
