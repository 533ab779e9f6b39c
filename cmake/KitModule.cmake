# ts_add_kit_module(<name> SOURCES ... [LIBS ...])
# Builds a module of the drawing kit: a shared library named <name>.tx beside
# the program, which the kit's dynamic linker loads by its module name.
function(ts_add_kit_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".tx"
                        CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(${name} PRIVATE drawingkit ${M_LIBS})
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()
