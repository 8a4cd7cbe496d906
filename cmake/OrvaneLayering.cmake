# The layering of the tree, checked by CTest.
#
#   orvane_layering_check()
#     Called once every area is added. Writes the folders of the targets and, for
#     each, the folders of every target it depends on (through any chain of
#     links), and registers the test "layering" that reads every C and C++ file
#     of those folders: each `#include "..."` that names a file of the tree
#     must resolve to the including file's own folder or to a folder it depends
#     on. A folder's files are those below it, except those of sub-folders with
#     a CMakeLists.txt of their own. Test code (below a tests/, testing/ or fuzz/ folder,
#     and the benchmarks below bench/) may also include the test helpers (tests/ and
#     testing/ folders) of the areas it depends on, and a benchmark the shared helpers of
#     bench/; other code includes no test code.
#
#     A target whose files see both frameworks' standard libraries (both define
#     the same `lumo::` names) because it links both, directly or through other
#     targets, stops the build at its first file (cmake/layering/OneFramework.h).

# Every folder added below `dir`, `dir` included.
function(_orvane_collect_folders out dir)
  set(folders "${dir}")
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _orvane_collect_folders(more "${sub}")
    list(APPEND folders ${more})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The tree's targets that `target` links, directly or through others.
function(_orvane_link_closure out target)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET "${link}" OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(imported ${link} IMPORTED)
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(imported OR aliased)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(orvane_layering_check)
  _orvane_collect_folders(dirs "${PROJECT_SOURCE_DIR}")
  list(REMOVE_ITEM dirs "${PROJECT_SOURCE_DIR}")
  set(manifest "")
  foreach(area IN LISTS ORVANE_AREAS)
    string(APPEND manifest "area|${area}\n")
  endforeach()
  foreach(dir IN LISTS dirs)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    # A folder without targets in this build (the fuzz targets of a build without them) is
    # not read; its files still belong to it.
    set(uses "-")
    if(targets)
      set(uses "")
      foreach(target IN LISTS targets)
        _orvane_link_closure(closure ${target})
        foreach(dep IN LISTS closure)
          get_target_property(depDir ${dep} SOURCE_DIR)
          file(RELATIVE_PATH depRel "${PROJECT_SOURCE_DIR}" "${depDir}")
          list(APPEND uses "${depRel}")
        endforeach()
      endforeach()
      list(REMOVE_DUPLICATES uses)
      list(JOIN uses "," uses)
    endif()
    string(APPEND manifest "folder|${rel}|${uses}\n")
  endforeach()
  set(file "${PROJECT_BINARY_DIR}/layering/folders.txt")
  file(WRITE "${file}" "${manifest}")
  if(ORVANE_TESTS)
    add_test(NAME layering
      COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDERS=${file}
              -P "${PROJECT_SOURCE_DIR}/cmake/layering/CheckIncludes.cmake")
    set_tests_properties(layering PROPERTIES LABELS "tree")
    # The check itself, on a tree of three folders where c includes b without depending on it
    # and a library header includes test code, beside a benchmark that uses a test helper and
    # the benchmarks' own header.
    set(fixture "${PROJECT_SOURCE_DIR}/cmake/layering/tests")
    add_test(NAME layering_refuses_crossings
      COMMAND ${CMAKE_COMMAND} -DROOT=${fixture}/tree -DFOLDERS=${fixture}/folders.txt
              -P "${PROJECT_SOURCE_DIR}/cmake/layering/CheckIncludes.cmake")
    set_tests_properties(layering_refuses_crossings PROPERTIES LABELS "tree"
      PASS_REGULAR_EXPRESSION "c/C.h: #include .b/B.h. reaches b.*a/A.h: #include .a/tests/Helper.h. is test code|a/A.h: #include .a/tests/Helper.h. is test code.*c/C.h: #include .b/B.h. reaches b"
      FAIL_REGULAR_EXPRESSION "BTest|XBench|C.h: #include .a/A.h")
    # A file that sees both standard libraries does not compile.
    add_library(orvane_layering_both_frameworks OBJECT EXCLUDE_FROM_ALL
      "${fixture}/BothFrameworks.cpp")
    target_link_libraries(orvane_layering_both_frameworks PRIVATE
      orvane_common_libs_stdlib orvane_common_libs_stdlib_classic)
    add_test(NAME layering_refuses_both_frameworks
      COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR}
              --target orvane_layering_both_frameworks)
    set_tests_properties(layering_refuses_both_frameworks PROPERTIES LABELS "tree"
      PASS_REGULAR_EXPRESSION "target sees both common/libs/stdlib and common/libs/stdlib-classic")
  endif()

  # A target that links both standard libraries, directly or through others, does not
  # compile; the others' command lines stay as they are.
  _orvane_collect_folders(folders "${PROJECT_SOURCE_DIR}")
  set(targets)
  foreach(folder IN LISTS folders)
    get_property(defined DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${defined})
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    _orvane_link_closure(closure ${target})
    if(orvane_common_libs_stdlib IN_LIST closure AND
       orvane_common_libs_stdlib_classic IN_LIST closure)
      target_compile_options(${target} PRIVATE
        "SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/layering/OneFramework.h")
    endif()
  endforeach()
endfunction()
