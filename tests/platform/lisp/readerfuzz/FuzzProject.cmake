# The LISP reader and printer compiled with libFuzzer and AddressSanitizer
# around the fuzz target (the project file of the fuzz build, copied there as
# its CMakeLists.txt).
cmake_minimum_required(VERSION 3.16)
project(lisp_readerfuzz CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(SANITIZE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_executable(lisp_reader_fuzzer ${FUZZ_SOURCE_DIR}/LispReaderFuzzTarget.cpp
               ${LISP_SOURCE_DIR}/src/CJxLispValue.cpp ${LISP_SOURCE_DIR}/src/CJxLispReader.cpp
               ${LISP_SOURCE_DIR}/src/CJxLispPrinter.cpp)
target_include_directories(lisp_reader_fuzzer PRIVATE ${LISP_SOURCE_DIR}/src)
target_compile_options(lisp_reader_fuzzer PRIVATE ${SANITIZE})
target_link_options(lisp_reader_fuzzer PRIVATE ${SANITIZE})
