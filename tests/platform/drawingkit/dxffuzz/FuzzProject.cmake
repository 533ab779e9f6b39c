# The kit compiled with libFuzzer and AddressSanitizer around the fuzz target
# (the project file of the fuzz build, copied there as its CMakeLists.txt).
cmake_minimum_required(VERSION 3.16)
project(drawingkit_dxffuzz CXX)
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
file(GLOB_RECURSE KIT_SOURCES CONFIGURE_DEPENDS ${KIT_SOURCE_DIR}/src/*.cpp)
set(SANITIZE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
add_executable(dxf_fuzzer ${FUZZ_SOURCE_DIR}/DxfFuzzTarget.cpp ${KIT_SOURCES}
               ${KIT_GENERATED_DIR}/OdDbHeaderVarsTable.cpp ${KIT_GENERATED_DIR}/OdDbHostVarsTable.cpp
               ${KIT_GENERATED_DIR}/OdDbDefaultDrawing.cpp)
target_include_directories(dxf_fuzzer PRIVATE ${KIT_SOURCE_DIR}/include ${KIT_GENERATED_DIR} ${KIT_SOURCE_DIR}/src/db)
target_compile_definitions(dxf_fuzzer PRIVATE DRAWINGKIT_BUILD)
target_compile_options(dxf_fuzzer PRIVATE ${SANITIZE} -w)
target_link_options(dxf_fuzzer PRIVATE ${SANITIZE})
target_link_libraries(dxf_fuzzer PRIVATE ${CMAKE_DL_LIBS})
