# How our shared libraries are linked, for the program's start.
#
# ts_bind_own_functions(<target>...)
# A library's calls of its own exported functions are bound when it is
# linked (-Bsymbolic-functions) rather than looked up at every start through
# the program and each library loaded before it. Only functions: the
# library's data (vtables, type information, the static variables of inline
# functions) is still found through the global scope, so the program and the
# libraries keep sharing one copy of each. Nothing of ours replaces a
# function of another library of ours by defining it again.
function(ts_bind_own_functions)
  foreach(_lib ${ARGN})
    if(TARGET ${_lib})
      target_link_options(${_lib} PRIVATE -Wl,-Bsymbolic-functions)
    endif()
  endforeach()
endfunction()
