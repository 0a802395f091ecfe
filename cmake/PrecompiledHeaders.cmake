# Precompiled headers for the large library headers many files include (Qt, GoogleTest). A target
# either compiles its own (matgo_precompile) or uses another's (matgo_reuse_precompiled); a reuse
# needs the same compile flags, so the Qt targets (built with -fPIC) and the others keep theirs
# apart. GCC checks each use (-Winvalid-pch, an error in the test build), so a reuse whose flags
# drift fails the build instead of silently parsing the headers again.
#
# The compiler cache takes a compile with a precompiled header only with these sloppiness
# settings: without them, every such compile would run again on a warm cache. And GCC must name
# the header in its preprocessed output (-fpch-preprocess) for ccache to find it.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(MATGO_PCH_CACHE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()

# When the C++ library's headers come from a precompiled header, GCC 12 reports its known false
# positives on inlined std::string code (`std::string(view) + "text"`: bounds, overflows and
# overlaps that cannot happen, GCC bug 105329 among them), which it leaves unsaid when it reads the
# headers itself. The targets with precompiled headers leave these three warnings out with that
# compiler, as cmake/Warnings.cmake does for its Release build; the core and the service, which
# have no precompiled headers, keep them.
set(MATGO_PCH_OPTIONS ${MATGO_PCH_CACHE_OPTIONS}
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-restrict>")

# matgo_precompile(target header...): target compiles the headers once and includes them first in
# each of its files.
function(matgo_precompile target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE ${MATGO_PCH_OPTIONS})
endfunction()

# matgo_reuse_precompiled(target owner): target uses owner's precompiled headers.
function(matgo_reuse_precompiled target owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    target_compile_options(${target} PRIVATE ${MATGO_PCH_OPTIONS})
endfunction()
