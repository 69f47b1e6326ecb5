# A Debian package of the install layout under /usr: `./dev.sh package`, or cpack in a built tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelta")
set(CPACK_PACKAGE_CONTACT "Zelta developers <zelta@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal working-time tracker (Верталь-Time)")
# Lines of at most 80 characters, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A small window and a tray icon record which project and task you are working"
    "on into a plain-text protocol. The protocol gives per-day statistics,"
    "per-project totals and a full export for a spreadsheet; zeltactl checks the"
    "protocol and writes the reports without a window. The user interface is in"
    "Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the shared libraries the binaries link (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# One package of the installed files and the files only a package has (component "debian").
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
# An administrator's changes to the machine-wide settings survive an upgrade.
file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles "/etc/xdg/Zelta.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DropLdconfigScripts.cmake)
# Qt's own texts (file dialogs, standard buttons) in Russian, like the rest of the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
include(CPack)
