# Installation and the Debian package.
#
#   cmake --install build --prefix /usr     program, data files, icon, menu entry
#   cd build && cpack -G DEB                korvale_<version>_<arch>.deb
#
# The program reads korvale.dat and korvale.hlp from its current directory, so
# the menu entry starts it in the data folder (Path=).
include(GNUInstallDirs)

set(KORVALE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/korvale)

install(TARGETS korvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/korvale.dat DESTINATION ${KORVALE_DATA_DIR})
# The help file comes with the data when it is there.
install(FILES ${PROJECT_SOURCE_DIR}/data/korvale.hlp DESTINATION ${KORVALE_DATA_DIR} OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/data/korvale.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)

# The entry names absolute paths, so it is written at install time for the
# prefix actually used (cmake --install --prefix may differ from the configured one).
configure_file(${PROJECT_SOURCE_DIR}/data/korvale.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop.in
               COPYONLY)
install(CODE "
    set(KORVALE_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/korvale\")
    set(KORVALE_DESKTOP_PATH \"\${CMAKE_INSTALL_PREFIX}/${KORVALE_DATA_DIR}\")
    configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop.in\"
                   \"${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop\" @ONLY)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/korvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_PACKAGE_NAME korvale)
set(CPACK_PACKAGE_VENDOR "KORVALE")
set(CPACK_PACKAGE_CONTACT "KORVALE <korvale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Parameter calculator for ケルナドワールド creatures")
set(CPACK_PACKAGE_DESCRIPTION
    "Computes the parameters of a creature from base stats, individual values, base points and level, \
finds the individual values of a caught creature from one or many observations, plans base points \
and exports a stat table of every species.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries the program links: the window system plugin Qt loads at
# run time and the font the window's Japanese text is drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
include(CPack)
