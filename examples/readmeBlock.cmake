# SPDX-License-Identifier: MIT
# readme_block(<variable>): the text of README between the markers BEGIN and END (both given
# with -D to the script that includes this), failing when the README has no such block.
function(readme_block variable)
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
  set(${variable} "${block}" PARENT_SCOPE)
endfunction()
