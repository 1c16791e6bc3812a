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
set(expected "\n\n```cpp\n${lines}\n```\n\n")
if(NOT block STREQUAL expected)
  message(FATAL_ERROR "The README's example differs from ${SOURCE}.\nREADME:${block}\n"
    "Expected:${expected}")
endif()
