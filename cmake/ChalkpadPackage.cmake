# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder writes
# chalkpad_<version>_<arch>.deb from the install rules.
set(CPACK_PACKAGE_NAME chalkpad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Chalkpad developers")
set(CPACK_PACKAGE_CONTACT "The Chalkpad developers <chalkpad@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic drill that uncovers a hidden picture")
set(CPACK_PACKAGE_DESCRIPTION
  "Chalkpad drills a child in elementary arithmetic. A dark green chalkboard
shows one problem at a time: addition, subtraction, multiplication or
division, with negative numbers for older pupils. Every right answer
uncovers one more piece of a hidden picture, with a short sound.
.
Ten sample pictures with their texts and sounds come with the program; a
family can put its own pictures and sounds in their place.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The installed files are world-readable and the folders open, whatever the
# umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # chalkpad_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps; what Qt loads
# at run time is named here: the X11/Wayland platform plugins (without them
# no window opens), a font (without one Qt draws every text as boxes) and
# Qt SQL's SQLite driver (without it there is no learning record).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core | fonts-liberation, libqt6sql6-sqlite")
# Qt's own texts (the buttons of a message box) in the user's language; the
# program's texts are built into it. Qt SQL's PostgreSQL driver, for a
# school that keeps the record on its server; the server itself only where
# it runs, so it is suggested, not installed on every family's computer.
# View > Read Aloud speaks through speech-dispatcher; without its plug-in
# the item is greyed and says what to install.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6sql6-psql, qt6-speech-speechd-plugin")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
