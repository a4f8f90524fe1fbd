# The SDL2 window backend: drawing, sound, keyboard, mouse, touch, gamepad.
find_package(SDL2 CONFIG REQUIRED)
# Debian 12's SDL2_image version file is broken: ask without a version.
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
if(NOT EMSCRIPTEN AND NOT WIN32)
    # The interface font is found where the system's font configuration puts it.
    find_package(Fontconfig REQUIRED)
    # The pictures folder, from the desktop's user folders.
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
endif()
# Static builds (the Windows one) name their targets with -static.
foreach(_lib IN ITEMS SDL2 SDL2_image SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${_lib}::${_lib} AND TARGET ${_lib}::${_lib}-static)
        add_library(${_lib}::${_lib} ALIAS ${_lib}::${_lib}-static)
    endif()
endforeach()
bb_module(backend_sdl src/backend/sdl DEPS engine backend_shared)
if(TARGET backend_sdl)
    get_target_property(_sdl_type backend_sdl TYPE)
    if(NOT _sdl_type STREQUAL "INTERFACE_LIBRARY")
        target_link_libraries(backend_sdl PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer
                                                 SDL2_ttf::SDL2_ttf)
        if(WIN32)
            # The pictures folder through the shell's known folders.
            target_link_libraries(backend_sdl PRIVATE shell32 ole32 uuid)
        elseif(NOT EMSCRIPTEN)
            target_link_libraries(backend_sdl PRIVATE Fontconfig::Fontconfig PkgConfig::GLIB)
        endif()
    endif()
endif()
