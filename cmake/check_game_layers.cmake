# cmake -DSOURCE=<repository> -P cmake/check_game_layers.cmake
cmake_minimum_required(VERSION 3.25)
# Fails when a file in src/<subsystem>/ includes a header of a game subsystem
# that cmake/game_links.cmake does not let it use.
include(${SOURCE}/cmake/game_links.cmake)
set(_bad "")
foreach(a IN LISTS BB_GAME_SUBSYSTEMS)
    file(GLOB_RECURSE _files ${SOURCE}/src/${a}/*.h ${SOURCE}/src/${a}/*.cpp)
    foreach(f IN LISTS _files)
        file(STRINGS ${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
        foreach(line IN LISTS _includes)
            string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" b "${line}")
            if(b STREQUAL a OR NOT b IN_LIST BB_GAME_SUBSYSTEMS)
                continue()
            endif()
            if(NOT b IN_LIST BB_GAME_USES_${a})
                file(RELATIVE_PATH _rel ${SOURCE} ${f})
                string(APPEND _bad "\n  ${_rel}: ${line}  (${a} may use: ${BB_GAME_USES_${a}})")
            endif()
        endforeach()
    endforeach()
endforeach()
if(_bad)
    message(FATAL_ERROR "Includes that go against cmake/game_links.cmake:${_bad}\n"
        "Raise an event the higher layer listens to (engine/core/signal.h), or, if the "
        "edge is meant, add it to the lists there.")
endif()
