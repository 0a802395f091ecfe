# Every target of the project gets the same warning set; the build stays free of warnings.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(MATGO_WERROR)
    add_compile_options(-Werror)
endif()
# GCC 12 at -O3 (the Release build) reports overlaps, overflows and uninitialised reads deep
# inside std::string and std::variant that cannot happen (known false positives of its -O3
# analysis, GCC bug 105329 among them). Only that compiler's Release build leaves these three
# out; every other build, the project's test build among them, keeps them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options("$<$<CONFIG:Release>:-Wno-restrict;-Wno-stringop-overflow;-Wno-maybe-uninitialized>")
endif()
