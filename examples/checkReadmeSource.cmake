# SPDX-License-Identifier: MIT
# Fails unless the README's block between BEGIN and END is a C++ code block holding exactly the
# lines of SOURCE between its two "// [readme]" lines, their common indentation removed.
# cmake -DSOURCE=... -DREADME=... -DBEGIN=... -DEND=... -P checkReadmeSource.cmake
file(READ ${SOURCE} source)
string(REGEX MATCH "\n( *)// \\[readme\\]\n(.*)\n *// \\[readme\\]\n" found "${source}")
if(NOT found)
  message(FATAL_ERROR "${SOURCE} has no lines between two '// [readme]' lines")
endif()
set(indent "${CMAKE_MATCH_1}")
set(lines "${CMAKE_MATCH_2}")
string(REGEX REPLACE "(^|\n)${indent}" "\\1" lines "${lines}")

include(${CMAKE_CURRENT_LIST_DIR}/readmeBlock.cmake)
readme_block(block)
set(expected "\n\n```cpp\n${lines}\n```\n\n")
if(NOT block STREQUAL expected)
  message(FATAL_ERROR "The README's example differs from ${SOURCE}.\nREADME:${block}\n"
    "Expected:${expected}")
endif()
