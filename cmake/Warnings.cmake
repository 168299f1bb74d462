# Every target of the project links this to get the project's warning flags.
add_library(quorvane_warnings INTERFACE)
target_compile_options(quorvane_warnings INTERFACE -Wall -Wextra -Wpedantic)

# The rooms free of Qt hold to more: no name that hides another, no value narrowed or changed in
# sign without a cast that says so.
add_library(quorvane_strict_warnings INTERFACE)
target_compile_options(quorvane_strict_warnings INTERFACE -Wshadow -Wconversion -Wsign-conversion)
target_link_libraries(quorvane_strict_warnings INTERFACE quorvane_warnings)

# The test builds (the default and asan presets, which `make test` runs) treat the project's own
# warnings as errors. Headers of other libraries come in as system headers, whose warnings the
# compiler does not report; the release and fuzz builds keep warnings as warnings, so a newer
# compiler never stops an installation.
option(QUORVANE_WARNINGS_AS_ERRORS "Treat the project's warnings as errors" OFF)
if(QUORVANE_WARNINGS_AS_ERRORS)
  target_compile_options(quorvane_warnings INTERFACE -Werror)
endif()
