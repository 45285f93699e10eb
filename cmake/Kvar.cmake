# kvar_library(NAME [STATIC|SHARED] SOURCES ... [LIBS ...])
#   One library per module folder; the repository root is the include root, so headers are
#   included as "engine/core/Console.h", "sdk/quillbex/Native.h", ...
function(kvar_library name)
    cmake_parse_arguments(K "STATIC;SHARED" "" "SOURCES;LIBS" ${ARGN})
    set(kind STATIC)
    if(K_SHARED)
        set(kind SHARED)
    endif()
    add_library(${name} ${kind} ${K_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gen)
    if(K_LIBS)
        target_link_libraries(${name} PUBLIC ${K_LIBS})
    endif()
endfunction()

# kvar_tests(NAME SOURCES ... [LIBS ...])
#   One GoogleTest executable per module; each test case becomes a ctest entry.
function(kvar_tests name)
    cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${K_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gen)
    target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${name} PRIVATE
        KVAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KVAR_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "KVAR_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# kvar_benchmark(NAME SOURCES ... [LIBS ...]): built by the normal build, never run by ctest.
function(kvar_benchmark name)
    cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${K_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gen)
    target_link_libraries(${name} PRIVATE ${K_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# kvar_fuzz(NAME SOURCES ... [LIBS ...] CORPUS dir...)
#   A fuzz target of a file parser: its sources define LLVMFuzzerTestOneInput. With
#   -DKVAR_FUZZ=ON (clang; see the README's sanitizer section) NAME is a libFuzzer program;
#   every build also makes NAME_replay, the same entry point driven by a small main that feeds
#   it the files of the seed corpus folders, and ctest replays them (fuzz.NAME without its
#   "fuzz_" prefix).
option(KVAR_FUZZ "Build the fuzz targets as libFuzzer programs (clang only)" OFF)
function(kvar_fuzz name)
    cmake_parse_arguments(K "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
    add_executable(${name}_replay ${K_SOURCES} ${CMAKE_SOURCE_DIR}/engine/core/testing/FuzzReplay.cpp)
    target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gen)
    target_link_libraries(${name}_replay PRIVATE ${K_LIBS})
    string(REGEX REPLACE "^fuzz_" "" short ${name})
    add_test(NAME fuzz.${short} COMMAND ${name}_replay ${K_CORPUS})
    if(KVAR_FUZZ)
        add_executable(${name} ${K_SOURCES})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/gen)
        target_link_libraries(${name} PRIVATE ${K_LIBS})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    endif()
endfunction()
