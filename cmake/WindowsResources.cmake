# The resources of the Windows files (data/windows/vorlands.rc.in): the version that
# Explorer's properties show, and for the two programs the icon and the manifest.
#   windows_resources(TARGET FILE_NAME PROGRAM|MODULE DESCRIPTION)
function(windows_resources target file_name kind description)
  set(VORLANDS_FILE_NAME ${file_name})
  set(VORLANDS_FILE_DESCRIPTION "${description}")
  if(kind STREQUAL PROGRAM)
    set(VORLANDS_FILE_TYPE VFT_APP)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/vorlands.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/vorlands.manifest.in ${manifest} @ONLY)
    set(VORLANDS_PROGRAM_RESOURCES "1 ICON \"${PROJECT_SOURCE_DIR}/data/icons/vorlands.ico\"
CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${manifest}\"")
  else()
    set(VORLANDS_FILE_TYPE VFT_DLL)
    set(VORLANDS_PROGRAM_RESOURCES "")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/vorlands.rc.in ${file_name}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${file_name}.rc)
endfunction()
