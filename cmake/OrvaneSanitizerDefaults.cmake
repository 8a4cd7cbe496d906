# The sanitizer defaults of programs that can reach an OpenGL or X driver or the
# GTK toolkit (the screen and system-information tests of the classic
# foundation, the GL and GPU tests, window tests, orvane-host): the options that Mesa's driver needs and the
# suppression lists of cmake/sanitizers, compiled in so that the programs need
# no environment. Such a test program links `orvane_sanitizer_defaults`; the
# definitions are compiled into each program that links it, directly or not.

set(_orvane_sanitizers "${CMAKE_CURRENT_LIST_DIR}/sanitizers")

# The text of a suppression file as the body of a C string literal.
function(orvane_c_string_of out file)
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n\"\n\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

orvane_c_string_of(ORVANE_LSAN_SUPPRESSIONS "${_orvane_sanitizers}/lsan.supp")
orvane_c_string_of(ORVANE_TSAN_SUPPRESSIONS "${_orvane_sanitizers}/tsan.supp")
configure_file("${_orvane_sanitizers}/SanitizerDefaults.cpp.in"
  "${PROJECT_BINARY_DIR}/sanitizers/SanitizerDefaults.cpp" @ONLY)
add_library(orvane_sanitizer_defaults INTERFACE)
target_sources(orvane_sanitizer_defaults INTERFACE
  "${PROJECT_BINARY_DIR}/sanitizers/SanitizerDefaults.cpp")
