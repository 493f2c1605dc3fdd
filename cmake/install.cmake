# What `cmake --install` puts where, and the Debian package (`cpack -G DEB`).
include(GNUInstallDirs)

set(SPRAVKA_HOMEPAGE "https://spravka.org/" CACHE STRING "The project's home page (AppStream, the package)")
set(SPRAVKA_SCREENSHOT_URL "${SPRAVKA_HOMEPAGE}screenshot.png" CACHE STRING
    "Where software centres fetch the screenshot (a copy of docs/screenshot.png)")
set(SPRAVKA_RELEASE_DATE "2026-12-21" CACHE STRING "The date of this version's release (YYYY-MM-DD)")
set(SPRAVKA_MAINTAINER "The Spravka developers <maintainers@spravka.org>" CACHE STRING "The package's maintainer")

install(TARGETS spravka spravka-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY book/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spravka/book)

# The desktop entry, its AppStream component and the icon in the sizes the
# icon theme looks for, all named by the desktop ID.
set(desktop ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop)
install(FILES ${desktop}/${SPRAVKA_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop}/${SPRAVKA_DESKTOP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${SPRAVKA_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${SPRAVKA_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/spravka.svg RENAME ${SPRAVKA_DESKTOP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${desktop}/spravka-${size}.png RENAME ${SPRAVKA_DESKTOP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual pages, with the version filled in and compressed as Debian has them.
find_program(GZIP gzip REQUIRED)
set(man_pages)
foreach(page spravka.1 spravka-cli.1)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz
                     COMMAND ${GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
                     DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${page} VERBATIM)
  list(APPEND man_pages ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian keeps the licence as the package's copyright file.
install(FILES LICENSE RENAME copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/spravka)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spravka)
set(CPACK_PACKAGE_VENDOR "The Spravka developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for a reference book: contents, search, crossword, dictionary")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Spravka shows one reference book, a folder of HTML pages, dictionary\n"
       "articles and list files in Windows-1251, in a window with a contents\n"
       "tree, a full-text search, a crossword search and a dictionary.\n"
       "spravka-cli runs the same engines from a terminal. A sample book is\n"
       "included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SPRAVKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPRAVKA_HOMEPAGE}")
# The libraries come from what the programs link (dpkg-shlibdeps); what is
# loaded at run time is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(spravka_runtime_depends)
if(TARGET Qt6::WebEngineWidgets OR TARGET Qt6::WebEngineCore)
  list(APPEND spravka_runtime_depends libqt6webenginecore6-bin)  # the renderer process
endif()
# The Russian dictionary whose word forms "Все формы слова" and --forms search.
list(APPEND spravka_runtime_depends hunspell-ru)
list(JOIN spravka_runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Qt's own dialogs in Russian, and a font when the desktop has none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
include(CPack)
