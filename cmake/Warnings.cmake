# minmax_warnings(target): the project's warnings on one of its own targets, as errors with
# -DWARNINGS_AS_ERRORS=ON. Per target, so that a target of someone else's brought into the build
# keeps its own flags.
option(WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(minmax_warnings target)
  if(MSVC)
    # The sources are UTF-8, the Slovak texts included.
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    if(WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
