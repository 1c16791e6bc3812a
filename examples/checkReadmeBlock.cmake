# SPDX-License-Identifier: MIT
# Fails unless the README's block between BEGIN and END is exactly what PROGRAM prints.
# cmake -DPROGRAM=... -DREADME=... -DBEGIN=... -DEND=... -P checkReadmeBlock.cmake
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE printed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/readmeBlock.cmake)
readme_block(block)
set(expected "\n\n${printed}\n")
if(NOT block STREQUAL expected)
  message(FATAL_ERROR "The README's table differs from what ${PROGRAM} prints.\n"
    "README:${block}\nPrinted:${expected}")
endif()
