# What `cmake --install` puts where, and the Debian package (`cpack -G DEB`).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

# Where the project lives on the net, and who maintains the package. Empty by
# default: what is empty is left out of the AppStream component and the
# package instead of pointing at a domain nobody owns. An older cache's
# placeholders of that kind are dropped.
foreach(variable SPRAVKA_HOMEPAGE SPRAVKA_SCREENSHOT_URL SPRAVKA_MAINTAINER)
  if("${${variable}}" MATCHES "spravka\\.org")
    unset(${variable} CACHE)
  endif()
endforeach()
set(SPRAVKA_HOMEPAGE "" CACHE STRING "The project's home page (AppStream, the package)")
set(SPRAVKA_BUGTRACKER_URL "" CACHE STRING "Where readers report problems (AppStream)")
set(SPRAVKA_SOURCE_URL "" CACHE STRING "Where the source can be browsed (AppStream)")
set(SPRAVKA_SCREENSHOT_URL "" CACHE STRING
    "Where software centres fetch the screenshot (a copy of docs/screenshot.png)")
set(SPRAVKA_MAINTAINER "" CACHE STRING
    "The package's maintainer, \"Name <address>\"; when empty, DEBFULLNAME and DEBEMAIL at packaging time")

# The releases, newest first, from NEWS; the newest is this version.
spravka_read_news(${CMAKE_SOURCE_DIR}/NEWS news)
list(GET news_VERSIONS 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS begins with Spravka ${newest}, the project is ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS)
set(SPRAVKA_APPSTREAM_RELEASES)
foreach(version IN LISTS news_VERSIONS)
  spravka_news_appstream_items("${news_${version}_LINES}" items)
  string(APPEND SPRAVKA_APPSTREAM_RELEASES
         "    <release version=\"${version}\" date=\"${news_${version}_DATE}\">\n"
         "      <description>\n        <ul>\n${items}\n        </ul>\n      </description>\n"
         "    </release>\n")
endforeach()

# The AppStream lines of what is set.
function(spravka_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
set(SPRAVKA_APPSTREAM_LINKS)
foreach(kind homepage:SPRAVKA_HOMEPAGE bugtracker:SPRAVKA_BUGTRACKER_URL vcs-browser:SPRAVKA_SOURCE_URL)
  string(REPLACE ":" ";" kind "${kind}")
  list(GET kind 0 type)
  list(GET kind 1 variable)
  if(${variable})
    spravka_xml_escape("${${variable}}" url)
    string(APPEND SPRAVKA_APPSTREAM_LINKS "  <url type=\"${type}\">${url}</url>\n")
  endif()
endforeach()
if(SPRAVKA_MAINTAINER MATCHES "<([^>]+)>")
  spravka_xml_escape("${CMAKE_MATCH_1}" address)
  string(APPEND SPRAVKA_APPSTREAM_LINKS "  <update_contact>${address}</update_contact>\n")
endif()
set(SPRAVKA_APPSTREAM_SCREENSHOTS)
if(SPRAVKA_SCREENSHOT_URL)
  spravka_xml_escape("${SPRAVKA_SCREENSHOT_URL}" url)
  string(CONCAT SPRAVKA_APPSTREAM_SCREENSHOTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>A full-text search, its results, and the word found marked in the page</caption>\n"
         "      <caption xml:lang=\"ru\">Поиск по тексту, его результаты и найденное слово на странице</caption>\n"
         "      <image>${url}</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()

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
# The symbolic one is drawn for desktops that show their icons in one colour.
install(FILES ${desktop}/spravka-symbolic.svg RENAME ${SPRAVKA_DESKTOP_ID}-symbolic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${desktop}/spravka-${size}.png RENAME ${SPRAVKA_DESKTOP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Shell completions where bash-completion, zsh (Debian's vendor folder) and
# fish look for them: spravka-cli's made from its table, the viewer's by hand.
set(completions ${SPRAVKA_COMPLETIONS_DIR})
install(FILES ${completions}/spravka-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${desktop}/spravka.bash RENAME spravka DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${completions}/_spravka-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${completions}/spravka-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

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
# The maintainer may also come when the package is made (cmake/cpack_project.cmake),
# which then writes the changelog and strips as Debian does (cmake/package_staging.cmake).
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SPRAVKA_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_staging.cmake)
set(CPACK_SPRAVKA_NEWS ${CMAKE_SOURCE_DIR}/NEWS)
set(CPACK_SPRAVKA_NEWS_READER ${CMAKE_CURRENT_LIST_DIR}/news.cmake)
set(CPACK_SPRAVKA_GZIP ${GZIP})
set(CPACK_SPRAVKA_STRIP ${CMAKE_STRIP})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
if(SPRAVKA_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPRAVKA_HOMEPAGE}")
endif()
# Every library, the renderer process's package among them (the shlibs of
# Qt WebEngine name it), comes from what the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Russian dictionary whose word forms "Все формы слова" and --forms
# search; dpkg-shlibdeps adds the libraries to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hunspell-ru")
# Qt's own dialogs in Russian, a font when the desktop has none, and the
# viewer drawn natively on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, qt6-wayland")
include(CPack)
