# `make package`: a Debian package of everything `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkhold)
set(CPACK_PACKAGE_VENDOR "The Inkhold project")
set(CPACK_PACKAGE_CONTACT "The Inkhold project <maintainers@inkhold.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "HTML editor, frameset page builder and dBASE table grid")
# The extended description (below the summary line) keeps to Debian's 80
# columns a line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three desktop programs: Markwright Studio, an HTML text editor with page
tools; Paneweaver, which writes a two-frame frameset page; and Tallyport,
which shows a dBASE table in an editable grid and exports it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INKHOLD_HOMEPAGE}")
# Libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins
# are loaded at run time, so no link shows them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The forms fall back to DejaVu Sans Condensed where their own face is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)
