# The compiler, its flags and the places where the build puts things.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Pipstone needs Clang 19 or newer: g++ 12 frees temporaries inside co_await expressions twice. "
        "Run scripts/setup.sh, then configure with `cmake --preset release`.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The build folder is laid out like an installation, so a program finds its assets the same way in both.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(PIPSTONE_ASSET_DIR ${PROJECT_BINARY_DIR}/share/pipstone)

# Records are filled by designated initialisers that leave the other fields at their defaults.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror
                    -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold)

if(PIPSTONE_SANITIZERS)
    add_compile_options(-fsanitize=${PIPSTONE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PIPSTONE_SANITIZERS})
endif()

# Relative paths let several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
