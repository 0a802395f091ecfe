# libFuzzer targets. A fuzz entry is a function that checks one input against the rules of the code
# it drives and returns the first broken rule ("" when all hold); its target drives it with
# libFuzzer (fuzz_driver.cpp beside this file) and aborts on a broken rule. Fuzz targets are built
# only when the compiler is clang and can link -fsanitize=fuzzer: MATGO_HAVE_LIBFUZZER says so.
# Each target compiles the code under test itself, so that it carries the fuzzer's coverage
# instrumentation.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
    check_cxx_source_compiles(
        "#include <cstddef>
         #include <cstdint>
         extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
        MATGO_HAVE_LIBFUZZER)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

set(MATGO_FUZZ_DRIVER "${CMAKE_CURRENT_LIST_DIR}/fuzz_driver.cpp")
# The core's sources, found from src/ as the core includes them; the money arithmetic is under
# test wherever money texts are.
set(MATGO_FUZZ_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
file(GLOB MATGO_FUZZ_BCALS_SOURCES CONFIGURE_DEPENDS
     "${MATGO_FUZZ_SOURCE_ROOT}/scoring/bcals/*.cpp")

# matgo_add_fuzzer(NAME ENTRY function HEADER header INPUTS folder MAX_LEN bytes
#                  SOURCES source... INCLUDES folder...)
# The fuzz target NAME of the entry `function` (declared in `header`, found in src/ or the
# INCLUDES) over the SOURCES under test, and the test NAME_smoke: a short run from the stored
# inputs under tests/data/fuzz/<folder>. New finds go to a corpus folder in the build tree, so the
# stored inputs stay as they are.
function(matgo_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "ENTRY;HEADER;INPUTS;MAX_LEN" "SOURCES;INCLUDES")
    add_executable(${name} "${MATGO_FUZZ_DRIVER}" ${fuzz_SOURCES})
    target_compile_definitions(${name} PRIVATE MATGO_FUZZ_HEADER="${fuzz_HEADER}"
                                               MATGO_FUZZ_ENTRY=${fuzz_ENTRY})
    target_include_directories(${name} PRIVATE "${MATGO_FUZZ_SOURCE_ROOT}" ${fuzz_INCLUDES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set(corpus "${CMAKE_CURRENT_BINARY_DIR}/${fuzz_INPUTS}_corpus")
    file(MAKE_DIRECTORY "${corpus}")
    add_test(NAME ${name}_smoke
             COMMAND ${name} -runs=20000 -max_len=${fuzz_MAX_LEN} "${corpus}"
                     "${PROJECT_SOURCE_DIR}/tests/data/fuzz/${fuzz_INPUTS}")
endfunction()
