# Compiler settings shared by every target: warnings, sanitizers, ccache.

find_program(ORVANE_CCACHE ccache)
if(ORVANE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER "${ORVANE_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${ORVANE_CCACHE}")
endif()

add_library(orvane_warnings INTERFACE)
target_compile_options(orvane_warnings INTERFACE
  -Wall -Wextra -Wshadow=local -Wno-unused-parameter
  $<$<COMPILE_LANGUAGE:C>:-Wstrict-prototypes>)

if(ORVANE_SANITIZE AND ORVANE_TSAN)
  message(FATAL_ERROR "ORVANE_SANITIZE and ORVANE_TSAN cannot be combined")
endif()

if(ORVANE_SANITIZE)
  set(_orvane_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
elseif(ORVANE_TSAN)
  set(_orvane_san -fsanitize=thread)
endif()
if(_orvane_san)
  add_compile_options(${_orvane_san} -fno-omit-frame-pointer)
  add_link_options(${_orvane_san})
endif()

# Coverage for libFuzzer in every library; the fuzz targets link the fuzzer's main.
if(ORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
