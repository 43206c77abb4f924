# The Debian package: `cpack -G DEB` in a build folder (scripts/build-package does it all). Its
# dependencies are read from the libraries the programs link, plus the fonts the screens name and
# a plain sans-serif face for the settings window where the desktop brings none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlet)
set(CPACK_PACKAGE_VENDOR Brindlet)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal budget and checkbook register")
set(CPACK_PACKAGE_DESCRIPTION
    "Brindlet records money spent and earned against several accounts, each entry\n"
    "filed under a category and subcategory. It shows the running and cleared\n"
    "balance of every account and what is left of each category's budget since the\n"
    "budget start date, moves money between accounts, locks the ledger with a PIN\n"
    "and exports the entries as CSV or QIF text. Everything lives in one SQLite file.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(BRINDLET_MAINTAINER "Brindlet developers <brindlet@localhost>" CACHE STRING "The maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRINDLET_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-comic-neue, fonts-dejavu-core")
# A keyring keeps the Google password, xdg-open hands the mail link to the mail program, the
# Wayland plugin spares a Wayland desktop the detour through X, and Qt's translations put Qt's own
# dialog and menu texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, xdg-utils, qt6-wayland, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
