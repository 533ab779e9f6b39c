# The kit compiled with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer around the fuzz target (the project file of the
# fuzz build, copied there as its CMakeLists.txt). Undefined behaviour stops
# the run as a crash does.
cmake_minimum_required(VERSION 3.16)
project(drawingkit_dxffuzz CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
file(GLOB_RECURSE KIT_SOURCES CONFIGURE_DEPENDS ${KIT_SOURCE_DIR}/src/*.cpp)
set(SANITIZE address,undefined)
set(SANITIZE_FLAGS -fno-sanitize-recover=all -fno-omit-frame-pointer)
# The kit once, instrumented for the fuzzer's coverage, for both programs.
add_library(kit_sanitized OBJECT ${KIT_SOURCES}
            ${KIT_GENERATED_DIR}/OdDbHeaderVarsTable.cpp ${KIT_GENERATED_DIR}/OdDbHostVarsTable.cpp
            ${KIT_GENERATED_DIR}/OdDbDefaultDrawing.cpp)
target_include_directories(kit_sanitized PUBLIC ${KIT_SOURCE_DIR}/include ${KIT_GENERATED_DIR} ${KIT_SOURCE_DIR}/src/db)
target_compile_definitions(kit_sanitized PUBLIC DRAWINGKIT_BUILD)
target_compile_options(kit_sanitized PUBLIC -fsanitize=fuzzer-no-link,${SANITIZE} ${SANITIZE_FLAGS} -w)
find_package(Threads REQUIRED)
# libgsf reads the compound documents of OLE frames.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KIT_GSF REQUIRED IMPORTED_TARGET libgsf-1)
target_link_libraries(kit_sanitized PUBLIC PkgConfig::KIT_GSF)
add_executable(dxf_fuzzer ${FUZZ_SOURCE_DIR}/DxfFuzzTarget.cpp)
target_link_libraries(dxf_fuzzer PRIVATE kit_sanitized ${CMAKE_DL_LIBS} Threads::Threads)
target_link_options(dxf_fuzzer PRIVATE -fsanitize=fuzzer,${SANITIZE})
# The life of objects held past their drawing, under the same sanitizers.
add_executable(object_life_check ${FUZZ_SOURCE_DIR}/ObjectLifeCheck.cpp)
target_link_libraries(object_life_check PRIVATE kit_sanitized ${CMAKE_DL_LIBS} Threads::Threads)
target_link_options(object_life_check PRIVATE -fsanitize=${SANITIZE})
