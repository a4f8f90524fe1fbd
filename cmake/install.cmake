# `cmake --install` and `cpack -G DEB`: the binary, its content under the data
# folder, a desktop entry and the icon. The installed game finds its content
# relative to its own binary, so the prefix can be chosen at install time.
include(GNUInstallDirs)

set(BOSSBRAWL_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/bossbrawl)
file(RELATIVE_PATH BOSSBRAWL_INSTALLED_CONTENT
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${BOSSBRAWL_DATA_SUBDIR}/content)
target_compile_definitions(bossbrawl PRIVATE
    BOSSBRAWL_INSTALLED_CONTENT="${BOSSBRAWL_INSTALLED_CONTENT}")

install(TARGETS bossbrawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${BOSSBRAWL_DATA_SUBDIR}/content)
install(FILES packaging/bossbrawl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/icons/bossbrawl.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 32 48 64 128 256)
    install(FILES packaging/icons/bossbrawl-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME bossbrawl.png)
endforeach()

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
