# `cmake --install` and the Debian package (debian/, scripts/package.sh): the
# binary, its content under the data folder, a desktop entry, the software
# centre's metainfo, icons, the manual page and the licences. The installed
# game finds its content relative to its own binary, so the prefix can be
# chosen at install time; a distribution moves the binary and data folders
# with the two cache variables below (Debian: games, share/games/bossbrawl).
include(GNUInstallDirs)

set(BOSSBRAWL_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the game's binary goes, under the prefix")
set(BOSSBRAWL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/bossbrawl CACHE STRING
    "Where the game's content folder goes, under the prefix")
file(RELATIVE_PATH BOSSBRAWL_INSTALLED_CONTENT
     /prefix/${BOSSBRAWL_INSTALL_BINDIR} /prefix/${BOSSBRAWL_INSTALL_DATADIR}/content)
target_compile_definitions(bossbrawl PRIVATE
    BOSSBRAWL_INSTALLED_CONTENT="${BOSSBRAWL_INSTALLED_CONTENT}")

install(TARGETS bossbrawl RUNTIME DESTINATION ${BOSSBRAWL_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${BOSSBRAWL_INSTALL_DATADIR}/content)
# Beside the content: the game looks for <content>/../locale first.
install(DIRECTORY ${BB_LOCALE_DIR}/ DESTINATION ${BOSSBRAWL_INSTALL_DATADIR}/locale)
install(FILES packaging/bossbrawl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.brambleforge.bossbrawl.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/bossbrawl.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/icons/bossbrawl.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 32 48 64 128 256 512)
    install(FILES packaging/icons/bossbrawl-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME bossbrawl.png)
endforeach()
# A distribution writes its own copyright file from these (debian/copyright).
if(NOT BOSSBRAWL_DISTRIBUTION_DOCS)
    install(FILES LICENSE LICENSE-ASSETS DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# `cpack -G DEB` still makes a quick local package; the one a distribution
# takes is built by debian/ (scripts/package.sh).
set(CPACK_PACKAGE_NAME bossbrawl)
set(CPACK_PACKAGE_VENDOR "Brambleforge")
set(CPACK_PACKAGE_CONTACT "Brambleforge <games@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade boss fight: punches, blocks, combos and fatalities")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from dpkg-shlibdeps; the font is loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
