# The Debian package of everything installed: cpack -G DEB in the build tree, which
# scripts/package.sh runs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "The Vornik developers")
set(CPACK_PACKAGE_CONTACT "${VORNIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite editor for EarthBound ROM images")
set(CPACK_PACKAGE_DESCRIPTION
"Vornik edits the 1144 overworld sprites of the SNES game EarthBound in
place, in a ROM image with or without the 512-byte copier header. It
paints pixel by pixel in the game's own palettes, with fill, lines,
boxes, ellipses, selections, flips, clipboard and undo, and writes the
edited sprites back into the same file, touching no other byte.
.
The companion command vornik-tool writes a sample image to try the
editor on, lists the sprite catalogue and exports sprites as PNG.")
set(CPACK_STRIP_FILES ON)
# Debian keeps the licence in the copyright file and the common-licenses folder; a second full
# text is left out of the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};vornik;Unspecified;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VORNIK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's window-system plugins are a separate package that the program cannot show a window without.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
