# corvan_program_module(target): a module the programs load from beside
# them when a feature is first used (platform/ProgramModule.h): named as
# they look for it, in the programs' folder, exporting only its entry
# function (nothing of the libraries linked into it).
function(corvan_program_module target)
  set_target_properties(${target} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
                                             CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  corvan_warnings(${target})
endfunction()
