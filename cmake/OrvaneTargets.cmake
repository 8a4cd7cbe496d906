# Declaring the project's targets in a few lines.
#
#   orvane_library([SHARED] [C] [SOURCES files...] [DEPENDS targets...] [PRIVATE_DEPENDS targets...])
#     Declares the library of the current folder. Its name follows the folder
#     (common/libs/stdlib -> orvane_common_libs_stdlib). Without SOURCES it takes
#     every .c and .cpp file below the folder, except those of sub-folders that
#     have a CMakeLists.txt of their own (tests/, nested areas). The repository
#     root is the include root: #include "common/libs/stdlib/text/FastString.h".
#
#   orvane_tests(DEPENDS targets... [SOURCES files...] [LABELS labels...]
#                [RESOURCE_LOCK names...] [XVFB [SCREEN WxHxD]] [MANY_LOCKS])
#     Declares the GoogleTest program of a tests/ folder, named after the folder
#     it tests, and registers each of its tests with CTest. With XVFB the program
#     brings its own main (a window toolkit started once for all its cases) and
#     is registered as one test that runs under its own virtual display (of SCREEN,
#     1280x1024x24 unless given).
#     RESOURCE_LOCK keeps its tests from running beside others that name the
#     same resource (the one display of a window test run). MANY_LOCKS turns
#     ThreadSanitizer's deadlock detection off for tests whose graphs hold more
#     locks at once than it tracks. With
#     ORVANE_UNITY_TESTS (the default) its files are compiled ORVANE_UNITY_BATCH
#     at a time in one unit, so test files keep their helpers in distinct
#     names. ORVANE_TEST_TMPDIR names the folder below its build folder that its
#     temporary folders go to. Its tests also carry the label of the product or
#     framework the folder belongs to (orvane_product_label), so that
#     `ctest -L rinmoor` runs one product's tests.

function(orvane_target_name out dir)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
  string(REGEX REPLACE "[/-]" "_" name "${rel}")
  set(${out} "orvane_${name}" PARENT_SCOPE)
endfunction()

# The product a folder belongs to: plugin/<product>/... is that product's (plugin/common and
# plugin/statsreport are the newer framework's), the classic framework and its products' parts
# are "classic", the stand-in host and what it loads bundles with are "host", and the rest is
# the newer framework, "framework".
function(orvane_product_label out dir)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
  if(rel MATCHES "^plugin/([^/]+)" AND NOT CMAKE_MATCH_1 MATCHES "^(common|statsreport)$")
    set(label "${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^(classic|lbase|common/libs/stdlib-classic)(/|$)")
    set(label classic)
  elseif(rel MATCHES "^(host|platform/hostapi|platform/bundle)(/|$)")
    set(label host)
  else()
    set(label framework)
  endif()
  set(${out} ${label} PARENT_SCOPE)
endfunction()

function(orvane_collect_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.c" "${dir}/*.cpp")
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    get_filename_component(sub "${list}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(orvane_library)
  cmake_parse_arguments(ARG "SHARED;C" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  orvane_target_name(name "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    orvane_collect_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES
      C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  elseif(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  if(sources)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS} orvane_warnings)
  else()
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
  set(ORVANE_TARGET ${name} PARENT_SCOPE)
endfunction()

function(orvane_tests)
  if(NOT ORVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "XVFB;MANY_LOCKS" "SCREEN" "SOURCES;DEPENDS;LABELS;RESOURCE_LOCK"
    ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x1024x24)
  endif()
  get_filename_component(tested "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
  get_filename_component(testsFolder "${tested}" NAME)
  if(testsFolder STREQUAL "tests")
    # A program of its own inside a tests folder (window/): named after the folder it tests and
    # its own name.
    get_filename_component(own "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    get_filename_component(tested "${tested}" DIRECTORY)
    orvane_target_name(name "${tested}")
    set(name "${name}_${own}_tests")
  else()
    orvane_target_name(name "${tested}")
    set(name "${name}_tests")
  endif()
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main orvane_warnings)
  # The sanitizer build spends most of its time generating the code of test
  # files. Test files share most of what they include and instantiate
  # (GoogleTest and the fixtures above all), which a build of several files in
  # one unit compiles once; and their code is checks, not hot loops, which the
  # first optimisation level compiles in two thirds of the time (the libraries
  # they test keep theirs). GCC takes the files included into a unit for
  # headers and warns of every fixture kept in an unnamed namespace.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  if(ORVANE_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_BATCH})
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # Temporary folders of the tests live in their own build folder, never in a shared one.
  set(tmpdir "${CMAKE_CURRENT_BINARY_DIR}/tmp")
  file(MAKE_DIRECTORY "${tmpdir}")
  set(properties TIMEOUT 600 ENVIRONMENT "ORVANE_TEST_TMPDIR=${tmpdir}")
  orvane_product_label(product "${CMAKE_CURRENT_SOURCE_DIR}")
  set(labels ${product} ${ARG_LABELS})
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_XVFB)
    add_test(NAME ${name}
      COMMAND env NO_AT_BRIDGE=1 "${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh"
              --screen ${ARG_SCREEN} $<TARGET_FILE:${name}>
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES ${properties})
    set_property(TEST ${name} PROPERTY LABELS ${labels})
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${properties})
    # The discovery script splits a list-valued property apart (only the first label would
    # survive), so the labels are set on the discovered cases by a file CTest reads after them.
    set(label_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    # MANY_LOCKS: the tests build graphs whose job set-up holds more mutexes at once than
    # ThreadSanitizer's deadlock detector tracks (64); it would abort on its own limit, so under
    # ThreadSanitizer these tests run with race detection only.
    set(extra "")
    if(ORVANE_TSAN AND ARG_MANY_LOCKS)
      set(extra " ENVIRONMENT_MODIFICATION \"TSAN_OPTIONS=string_append::detect_deadlocks=0\"")
    endif()
    file(WRITE "${label_file}"
      "foreach(case IN LISTS ${name}_TESTS)\n"
      "  set_tests_properties(\"\${case}\" PROPERTIES LABELS \"${labels}\"${extra})\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_file}")
  endif()
  set(ORVANE_TEST_TARGET ${name} PARENT_SCOPE)
endfunction()

function(orvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  find_package(benchmark REQUIRED)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark orvane_warnings)
  # Every benchmark belongs to `orvane_benchmarks`, which builds them without the test programs.
  if(NOT TARGET orvane_benchmarks)
    add_custom_target(orvane_benchmarks)
  endif()
  add_dependencies(orvane_benchmarks ${name})
endfunction()

#   orvane_fuzz_target(NAME name SOURCES files... DEPENDS targets... [INSTRUMENT targets...])
#     Declares a libFuzzer program, built only with ORVANE_FUZZ=ON and clang
#     (CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORVANE_FUZZ=ON).
#     The INSTRUMENT libraries get the coverage instrumentation that guides the fuzzer.
function(orvane_fuzz_target)
  if(NOT ORVANE_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVANE_FUZZ needs clang (CXX=clang++)")
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPENDS;INSTRUMENT" ${ARGN})
  foreach(library IN LISTS ARG_INSTRUMENT)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  endforeach()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPENDS})
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
