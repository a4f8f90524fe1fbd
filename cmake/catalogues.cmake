# The translations: po/<code>.po for each code in po/LINGUAS, checked and
# compiled by GNU gettext's msgfmt into <build>/locale/<code>.mo, beside a
# copy of LINGUAS. The game reads that folder (installed: <data>/locale).
# A new language is its .po file and its code added to po/LINGUAS.
find_program(MSGFMT msgfmt REQUIRED)
set(BB_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS bb_linguas REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
set(bb_catalogues)
foreach(line IN LISTS bb_linguas)
    string(REGEX MATCHALL "[^ \t]+" codes "${line}")
    foreach(code IN LISTS codes)
        set(mo ${BB_LOCALE_DIR}/${code}.mo)
        add_custom_command(OUTPUT ${mo}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${BB_LOCALE_DIR}
            COMMAND ${MSGFMT} --check --strict -o ${mo} ${CMAKE_SOURCE_DIR}/po/${code}.po
            DEPENDS ${CMAKE_SOURCE_DIR}/po/${code}.po
            COMMENT "Checking and compiling the ${code} catalogue")
        list(APPEND bb_catalogues ${mo})
    endforeach()
endforeach()
add_custom_command(OUTPUT ${BB_LOCALE_DIR}/LINGUAS
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/po/LINGUAS ${BB_LOCALE_DIR}/LINGUAS
    DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
add_custom_target(catalogues ALL DEPENDS ${bb_catalogues} ${BB_LOCALE_DIR}/LINGUAS)
add_dependencies(engine_core catalogues)
# A game run from the build folder finds them there; the Windows game only
# ever runs from its zip, which carries them (scripts/windows.sh).
if(NOT WIN32)
    target_compile_definitions(engine_core PRIVATE BOSSBRAWL_BUILD_LOCALE="${BB_LOCALE_DIR}")
endif()
