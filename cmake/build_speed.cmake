# What makes a clean build faster (README, "Building by hand").
#
# Linking: every test binary links the whole game; lld does it in a third of
# the time of the default linker.
option(BOSSBRAWL_LLD "Link with lld when it is installed" ON)
if(BOSSBRAWL_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" BB_HAVE_LLD)
    if(BB_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Unity builds: a target's sources are compiled a few at a time as one unit,
# so what they include and instantiate is compiled once per batch. A name in
# a source's anonymous namespace must then be unique in its folder (a clash
# is a compile error, never a silent mix-up). BOSSBRAWL_UNITY=OFF compiles
# each source on its own.
option(BOSSBRAWL_UNITY "Compile sources in batches (unity builds)" ON)

# Precompiled headers: most of a unit's text is the standard library, glm and
# the JSON library (and GoogleTest in the tests), parsed once for all
# libraries and once for all tests. Only system headers go in, so editing a
# project header rebuilds what includes it, as without. GCC only: clang
# checks macros against its header more strictly. BOSSBRAWL_PCH=OFF builds
# without them (it shows a missing #include).
option(BOSSBRAWL_PCH "Precompile the system headers" ON)
set(BB_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(BB_PCH_TEST_HEADERS ${BB_PCH_HEADERS} <gtest/gtest.h>)

if(BOSSBRAWL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(BB_PCH ON)
    # ccache only caches units that use a precompiled header with these
    # relaxations (the header is always included by -include here).
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set(CMAKE_CXX_COMPILER_LAUNCHER
            ${CMAKE_COMMAND} -E env
            "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
            ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
else()
    set(BB_PCH OFF)
endif()

# bb_quick_build(TARGET lib|test): the target is compiled in batches, and
# every library (and the game) reuses one precompiled header, every test
# another. Each is built by a target of its
# own that defines no macro: a target's own definitions (each test folder's
# data path) would otherwise have to match it.
function(bb_quick_build target kind)
    if(BOSSBRAWL_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    if(NOT BB_PCH)
        return()
    endif()
    set(owner bb_pch_${kind})
    if(NOT TARGET ${owner})
        set(source ${CMAKE_BINARY_DIR}/bb_pch_${kind}.cpp)
        if(NOT EXISTS ${source})
            file(WRITE ${source} "// Builds the precompiled header its target's kind reuses.\n")
        endif()
        add_library(${owner} OBJECT ${source})
        bb_warnings(${owner})
        if(kind STREQUAL "test")
            target_link_libraries(${owner} PRIVATE engine GTest::gtest GTest::gmock)
            target_precompile_headers(${owner} PRIVATE ${BB_PCH_TEST_HEADERS})
        else()
            target_link_libraries(${owner} PRIVATE glm::glm nlohmann_json::nlohmann_json)
            target_precompile_headers(${owner} PRIVATE ${BB_PCH_HEADERS})
        endif()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
