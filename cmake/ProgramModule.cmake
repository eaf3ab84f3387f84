# A module of the program's, loaded only when it is wanted, from VORLANDS_MODULE_DIR: named
# FILE_NAME (vorlands-window: .so or .dll), with its version on Windows (DESCRIPTION), and
# exporting its entry point and nothing else, whatever the libraries in it would
# (module.map beside it for the ELF linker, module.def for Windows). It links only the
# libraries it uses.
#   program_module(TARGET FILE_NAME DESCRIPTION SOURCES...)
function(program_module target file_name description)
  add_library(${target} MODULE ${ARGN})
  if(WIN32)
    target_sources(${target} PRIVATE module.def)
    windows_resources(${target} ${file_name}.dll MODULE "${description}")
  else()
    target_link_options(${target} PRIVATE -Wl,--as-needed -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/module.map)
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/module.map)
  endif()
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file_name}
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${VORLANDS_MODULE_DIR})
  install(TARGETS ${target} LIBRARY DESTINATION ${VORLANDS_MODULE_DIR})
endfunction()
