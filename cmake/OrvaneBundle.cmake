# Plug-in bundles: the folder NAME.plugin that the host loads.
#
#   orvane_bundle(NAME name TARGET target IDENTIFIER id ENTRY symbol
#                 [VERSION version] [OUTPUT_DIRECTORY dir] [KIND kind] [EVENT event]
#                 [RESOURCES files...] [DEFAULT_SETTINGS file])
#     Turns the shared or module library `target` into the bundle folder
#     dir/NAME.plugin (dir defaults to the current binary folder):
#       Contents/MacOS/NAME   the library, built with hidden visibility so that only
#                             the entry, marked ORVANE_PLUGIN_EXPORT, is exported
#       Contents/Info.plist   CFBundleIdentifier, CFBundleName, CFBundleExecutable,
#                             CFBundleShortVersionString and OrvanePlugInEntry (the
#                             exported entry: filterMain or plugin_main, or for
#                             KIND automation actionMain or plugin_main), and with KIND
#                             and EVENT OrvanePlugInKind and OrvanePlugInEvent (the
#                             event that plays a filter)
#       Contents/Resources    the RESOURCES, copied after each build
#     DEFAULT_SETTINGS names a descriptor settings file that the host plays as
#     recorded settings when it is given none (Info.plist key
#     OrvaneDefaultSettings, the file copied into Contents/Resources).
#     Sets the target property ORVANE_BUNDLE_DIR to the folder.

# The folder of a bundle: Contents/Info.plist with the keys every bundle has (and the
# `extra_keys` lines, already formatted) and an empty Contents/Resources.
function(_orvane_bundle_folder dir identifier name executable package_type version extra_keys)
  file(CONFIGURE OUTPUT "${dir}/Contents/Info.plist" @ONLY CONTENT
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<plist version=\"1.0\">
<dict>
  <key>CFBundleIdentifier</key>
  <string>${identifier}</string>
  <key>CFBundleName</key>
  <string>${name}</string>
  <key>CFBundleExecutable</key>
  <string>${executable}</string>
  <key>CFBundlePackageType</key>
  <string>${package_type}</string>
  <key>CFBundleShortVersionString</key>
  <string>${version}</string>
${extra_keys}</dict>
</plist>
")
  file(MAKE_DIRECTORY "${dir}/Contents/Resources")
endfunction()

function(orvane_bundle)
  cmake_parse_arguments(ARG ""
    "NAME;TARGET;IDENTIFIER;ENTRY;VERSION;OUTPUT_DIRECTORY;KIND;EVENT;DEFAULT_SETTINGS" "RESOURCES"
    ${ARGN})
  foreach(required NAME TARGET IDENTIFIER ENTRY)
    if(NOT ARG_${required})
      message(FATAL_ERROR "orvane_bundle: ${required} is required")
    endif()
  endforeach()
  get_target_property(type ${ARG_TARGET} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY" AND NOT type STREQUAL "MODULE_LIBRARY")
    message(FATAL_ERROR "orvane_bundle: ${ARG_TARGET} is not a shared or module library")
  endif()
  if(NOT ARG_VERSION)
    set(ARG_VERSION "1.0")
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(dir "${ARG_OUTPUT_DIRECTORY}/${ARG_NAME}.plugin")
  # The plug-in's kind (filter unless given), the event that plays a filter and the
  # settings played when the host is given none.
  set(extra_keys "")
  if(ARG_KIND)
    string(APPEND extra_keys "  <key>OrvanePlugInKind</key>\n  <string>${ARG_KIND}</string>\n")
  endif()
  if(ARG_EVENT)
    string(APPEND extra_keys "  <key>OrvanePlugInEvent</key>\n  <string>${ARG_EVENT}</string>\n")
  endif()
  if(ARG_DEFAULT_SETTINGS)
    get_filename_component(settings_name "${ARG_DEFAULT_SETTINGS}" NAME)
    string(APPEND extra_keys "  <key>OrvaneDefaultSettings</key>\n  <string>${settings_name}</string>\n")
    list(APPEND ARG_RESOURCES "${ARG_DEFAULT_SETTINGS}")
  endif()

  set_target_properties(${ARG_TARGET} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME "${ARG_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${dir}/Contents/MacOS"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    ORVANE_BUNDLE_DIR "${dir}")

  string(PREPEND extra_keys "  <key>OrvanePlugInEntry</key>\n  <string>${ARG_ENTRY}</string>\n")
  _orvane_bundle_folder("${dir}" "${ARG_IDENTIFIER}" "${ARG_NAME}" "${ARG_NAME}" BNDL
    "${ARG_VERSION}" "${extra_keys}")
  if(ARG_RESOURCES)
    add_custom_command(TARGET ${ARG_TARGET} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_RESOURCES} "${dir}/Contents/Resources"
      VERBATIM)
  endif()
endfunction()

# Application bundles: the folder NAME.app that a photo application starts as its external
# editor.
#
#   orvane_app_bundle(NAME name TARGET target IDENTIFIER id
#                     [EXECUTABLE file] [VERSION version] [OUTPUT_DIRECTORY dir])
#     Turns the executable `target` into dir/NAME.app (dir defaults to the current binary
#     folder): Contents/MacOS/EXECUTABLE (EXECUTABLE defaults to NAME) and
#     Contents/Info.plist with CFBundleIdentifier, CFBundleName, CFBundleExecutable,
#     CFBundlePackageType APPL and CFBundleShortVersionString. Sets the target property
#     ORVANE_BUNDLE_DIR to the folder.
function(orvane_app_bundle)
  cmake_parse_arguments(ARG "" "NAME;TARGET;IDENTIFIER;EXECUTABLE;VERSION;OUTPUT_DIRECTORY" ""
    ${ARGN})
  foreach(required NAME TARGET IDENTIFIER)
    if(NOT ARG_${required})
      message(FATAL_ERROR "orvane_app_bundle: ${required} is required")
    endif()
  endforeach()
  get_target_property(type ${ARG_TARGET} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    message(FATAL_ERROR "orvane_app_bundle: ${ARG_TARGET} is not an executable")
  endif()
  if(NOT ARG_EXECUTABLE)
    set(ARG_EXECUTABLE "${ARG_NAME}")
  endif()
  if(NOT ARG_VERSION)
    set(ARG_VERSION "1.0")
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(dir "${ARG_OUTPUT_DIRECTORY}/${ARG_NAME}.app")
  set_target_properties(${ARG_TARGET} PROPERTIES OUTPUT_NAME "${ARG_EXECUTABLE}"
    RUNTIME_OUTPUT_DIRECTORY "${dir}/Contents/MacOS" ORVANE_BUNDLE_DIR "${dir}")
  _orvane_bundle_folder("${dir}" "${ARG_IDENTIFIER}" "${ARG_NAME}" "${ARG_EXECUTABLE}" APPL
    "${ARG_VERSION}" "")
endfunction()
