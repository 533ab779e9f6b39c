# The sanitised build's settings for every test, read by CTest before it runs
# any (a test-include file of the tests' folder) and passed on through the
# environment to whatever a test starts: the application, the HTTP service,
# the script server, the add-ins' hosts.
#  - the first report ends the program (AddressSanitizer does so anyway;
#    UndefinedBehaviorSanitizer would carry on), with its stack;
#  - leaks are looked for at every exit, but for those of the system's
#    libraries named in lsan.supp;
#  - the runtime's own watch on modules' thread data is off: GCC 12's takes a
#    block that happens to begin 16 bytes into a page for one with an old C
#    library's header, reads a range out of the two words before it, and the
#    leak check then dies on that range at exit ("Tracer caught signal 11"),
#    in whichever case the heap's layout puts such a block.
# Settings already in the environment come after ours and so win.
function(ts_sanitizer_options variable options)
  if(NOT "$ENV{${variable}}" STREQUAL "")
    string(APPEND options ":$ENV{${variable}}")
  endif()
  set(ENV{${variable}} "${options}")
endfunction()
ts_sanitizer_options(ASAN_OPTIONS "halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0")
ts_sanitizer_options(LSAN_OPTIONS "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
ts_sanitizer_options(UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1")
# Qt's X11 platform loads Mesa's GLX driver at start and unloads it at the
# end; what the driver keeps for the process's life then has no module
# LeakSanitizer could name or a suppression match. Nothing here draws with
# OpenGL, so screen runs under the sanitizers go without it.
if("$ENV{QT_XCB_GL_INTEGRATION}" STREQUAL "")
  set(ENV{QT_XCB_GL_INTEGRATION} "none")
endif()
