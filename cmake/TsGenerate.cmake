# ts_generate(<target> GENERATOR <script> ARGS <argument>...
#             [TABLES <file>...] [OUTPUTS <file>...] [LIST] [OUTPUT_VARIABLE <variable>]
#             [COMMENT <text>])
#
# A generator as a build step: the Python script <script> writes sources from
# checked-in tables, run with the interpreter the top level found and the
# arguments ARGS. The step runs again when the script, one of the TABLES (every
# file it reads: tables, modules it imports) or the generators' shared module
# tsgen.py (beside this file) changes; the script rewrites only outputs whose
# text changes, so the rest is not built again. <target> depends on every
# output; a target that compiles an output depends on <target> too (with the
# Makefile generators, two targets holding one rule may run it both at once).
#
#   OUTPUTS          the files it writes, as far as they are known here
#   LIST             the generator names them itself: "<script> --list ARGS"
#                    runs now, at configure time, and each line it prints is
#                    one more output; CMake configures again when the script,
#                    a table or the module changes
#   OUTPUT_VARIABLE  set to every output in the caller's scope
#   COMMENT          what the build prints as the step runs
function(ts_generate target)
  cmake_parse_arguments(G "LIST" "GENERATOR;OUTPUT_VARIABLE;COMMENT" "ARGS;TABLES;OUTPUTS" ${ARGN})
  if(G_UNPARSED_ARGUMENTS OR NOT G_GENERATOR)
    message(FATAL_ERROR "ts_generate(${target}): a GENERATOR and known keywords only (${G_UNPARSED_ARGUMENTS})")
  endif()
  if(NOT Python3_EXECUTABLE)
    message(FATAL_ERROR "ts_generate(${target}): no Python interpreter; find_package(Python3) first")
  endif()
  set(_module ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tsgen.py)
  get_filename_component(_script ${G_GENERATOR} ABSOLUTE)
  set(_tables "")
  foreach(_table ${G_TABLES})
    get_filename_component(_table ${_table} ABSOLUTE)
    list(APPEND _tables ${_table})
  endforeach()

  set(_outputs ${G_OUTPUTS})
  if(G_LIST)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_script} ${_module} ${_tables})
    execute_process(COMMAND ${Python3_EXECUTABLE} ${_script} --list ${G_ARGS}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      OUTPUT_VARIABLE _listed ERROR_VARIABLE _error RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "ts_generate(${target}): ${G_GENERATOR} --list failed (${_result}):\n${_error}")
    endif()
    string(STRIP "${_listed}" _listed)
    string(REPLACE "\n" ";" _listed "${_listed}")
    list(APPEND _outputs ${_listed})
  endif()
  if(NOT _outputs)
    message(FATAL_ERROR "ts_generate(${target}): ${G_GENERATOR} names no outputs")
  endif()

  if(NOT G_COMMENT)
    get_filename_component(G_COMMENT ${_script} NAME)
    set(G_COMMENT "Running ${G_COMMENT}")
  endif()
  add_custom_command(OUTPUT ${_outputs}
    COMMAND ${Python3_EXECUTABLE} ${_script} ${G_ARGS}
    DEPENDS ${_script} ${_module} ${_tables}
    COMMENT "${G_COMMENT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${_outputs})
  if(G_OUTPUT_VARIABLE)
    set(${G_OUTPUT_VARIABLE} ${_outputs} PARENT_SCOPE)
  endif()
endfunction()
