# Every target of the project gets the same warning set; the build stays free of warnings.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(MATGO_WERROR)
    add_compile_options(-Werror)
endif()
# GCC 12 at -O3 (the Release build, and the engine's libraries in RelWithDebInfo too) reports
# overlaps, overflows and uninitialised reads deep inside std::string and std::variant that cannot
# happen (known false positives of its -O3 analysis, GCC bug 105329 among them). Only what that
# compiler builds at -O3 leaves these three out; everything else, the rest of the project's test
# build among it, keeps them.
set(MATGO_O3_FALSE_ALARMS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set(MATGO_O3_FALSE_ALARMS -Wno-restrict -Wno-stringop-overflow -Wno-maybe-uninitialized)
    add_compile_options("$<$<CONFIG:Release>:${MATGO_O3_FALSE_ALARMS}>")
endif()

# matgo_optimise_for_speed(target): the engine's libraries are built at -O3 in the optimised
# builds: the simulator and the expert's rollouts play hands by the hundred thousand, and -O3 takes
# about a tenth off a hand's instructions (docs/ENGINE.md). Debug and sanitizer builds keep their
# own levels.
function(matgo_optimise_for_speed target)
    target_compile_options(${target}
        PRIVATE "$<$<CONFIG:Release,RelWithDebInfo>:-O3;${MATGO_O3_FALSE_ALARMS}>")
endfunction()
