# persiandate_warnings(target): the project's warning set, as errors when asked for.
function(persiandate_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    -Wshadow $<$<BOOL:${PERSIANDATE_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
