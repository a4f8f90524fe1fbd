# The browser build (emcmake, scripts/web.sh): the game as a WebAssembly
# module and its script, which the page of packaging/web loads with the
# content packed beside it (tools/web_page.py). The browser's own pieces
# (frame loop, storage, page hooks) are backend/web.
# SDL's libraries are built static: their usual names stand for those.
foreach(lib IN ITEMS SDL2_image SDL2_mixer SDL2_ttf)
    if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
endforeach()
bb_module(backend_web src/backend/web DEPS engine backend_shared)
target_link_libraries(backend_sdl PUBLIC backend_web)

# Content errors and bad files are caught (the JSON library throws).
add_compile_options(-fexceptions)
# libc++ 13 has its coroutines only under std::experimental (engine/core/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
target_link_options(bossbrawl PRIVATE
    -fexceptions
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
    -sINVOKE_RUN=0
    # SDL's sound calls these from its JavaScript.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/src/backend/web/sdl_js_functions.json
    "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/src/backend/web/page_module.js")
set_target_properties(bossbrawl PROPERTIES SUFFIX ".js"
    LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/backend/web/page_module.js)
