# Every target of ours compiles warning-free at -Wall -Wextra.
function(corvan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CORVAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
