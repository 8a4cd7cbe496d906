# cmake -DARCHIVE=file.tar.gz -DSTAGING=folder -DITEMS="source=name;..." -P Pack.cmake
# Packs each source (a file or folder) under its name at the top level of a gzip-compressed
# tar archive; sources that do not exist are left out.
file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}")
set(names)
# The value given on the command line is a cache entry, which IN LISTS does not see.
set(items "${ITEMS}")
foreach(item IN LISTS items)
  string(FIND "${item}" "=" at)
  string(SUBSTRING "${item}" 0 ${at} source)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${item}" ${after} -1 name)
  if(EXISTS "${source}")
    file(COPY "${source}/" DESTINATION "${STAGING}/${name}")
    list(APPEND names "${name}")
  endif()
endforeach()
get_filename_component(folder "${ARCHIVE}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
string(REPLACE ";" "\n" list "${names}")
file(WRITE "${STAGING}.list" "${list}")
# The system's tar, which also makes an archive of nothing.
find_program(TAR tar REQUIRED)
execute_process(COMMAND "${TAR}" -czf "${ARCHIVE}" -C "${STAGING}" -T "${STAGING}.list"
  RESULT_VARIABLE status)
file(REMOVE "${STAGING}.list")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot pack ${ARCHIVE}")
endif()
file(REMOVE_RECURSE "${STAGING}")
