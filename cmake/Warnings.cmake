# Every target of the project gets the same warning set; the build stays free of warnings.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(MATGO_WERROR)
    add_compile_options(-Werror)
endif()
