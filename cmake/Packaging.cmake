# Installation and the Debian package.
#
#   cmake --install build --prefix /usr     program, data, help, icons, menu entry, manual, metadata
#   cd build && cpack -G DEB                korvale_<version>_<arch>.deb
#
# The program finds korvale.dat and korvale.hlp in the current folder, then in
# the XDG data folders (<datadir>/korvale), then in ../share/korvale beside
# itself, so the menu entry starts it wherever the desktop does (no Path=).
include(GNUInstallDirs)

set(KORVALE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/korvale)
set(KORVALE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/korvale)
# The project has no web site or mail domain yet: names under the reserved
# .example domain until it has, so nothing points at someone else's.
set(KORVALE_PACKAGE_CONTACT "KORVALE developers <korvale@korvale.example>"
    CACHE STRING "Maintainer of the Debian package")
set(KORVALE_APPSTREAM_ID "example.korvale.korvale" CACHE STRING "AppStream component id")
set(KORVALE_SCREENSHOT_URL "https://korvale.example/screenshots"
    CACHE STRING "Where the screenshots of docs/ are published, for the software centre")
string(TIMESTAMP KORVALE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KORVALE_RELEASE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

install(TARGETS korvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/korvale.dat DESTINATION ${KORVALE_DATA_DIR})
# The help file comes with the data when it is there.
install(FILES ${PROJECT_SOURCE_DIR}/data/korvale.hlp DESTINATION ${KORVALE_DATA_DIR} OPTIONAL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The entry names the program by its absolute path, so it is written at
# install time for the prefix actually used (cmake --install --prefix may
# differ from the configured one).
configure_file(${PROJECT_SOURCE_DIR}/data/korvale.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop.in
               COPYONLY)
install(CODE "
    set(KORVALE_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/korvale\")
    configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop.in\"
                   \"${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop\" @ONLY)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${PROJECT_SOURCE_DIR}/packaging/korvale.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${KORVALE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KORVALE_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and changelog compressed as Debian wants them: best
# compression, no name or time stamp in the header, so rebuilds are identical.
function(korvale_gzip source target)
    set(KORVALE_VERSION ${PROJECT_VERSION})
    configure_file(${source} ${CMAKE_CURRENT_BINARY_DIR}/${target} @ONLY)
    execute_process(COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/${target} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
korvale_gzip(${PROJECT_SOURCE_DIR}/packaging/korvale.1 korvale.1)
korvale_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/korvale.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${KORVALE_DOC_DIR})

set(CPACK_PACKAGE_NAME korvale)
set(CPACK_PACKAGE_VENDOR "KORVALE")
set(CPACK_PACKAGE_CONTACT "${KORVALE_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "parameter calculator for ケルナドワールド creatures")
# Lines of at most 80 columns, as the package tools show them.
set(CPACK_PACKAGE_DESCRIPTION "KORVALE computes the six parameters of a creature from base stats,
individual values, base points and level; finds the individual values a caught
creature can have, from one observation or from many with doping; plans base
points from a list of defeated species; and exports a stat table of every
species. The window and its help are in Japanese.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A calculator beside a game, not a game: it lives in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries the program links: the window system plugin Qt loads at
# run time and the font the window's Japanese text is drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
include(CPack)
