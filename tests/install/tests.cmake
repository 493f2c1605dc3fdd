# The installed layout: `cmake --install` into a scratch prefix, then the
# installed programs on the installed sample book.
add_test(NAME install.layout
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed_layout.sh ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND})
set_tests_properties(install.layout PROPERTIES LABELS install TIMEOUT 120)
if(TARGET close_window)
  add_test(NAME install.viewer_opens_installed_book
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/installed_viewer.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND} $<TARGET_FILE:close_window> ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(install.viewer_opens_installed_book PROPERTIES LABELS "install;xvfb" TIMEOUT 120)
endif()
find_program(DPKG_DEB dpkg-deb)
find_program(APPSTREAMCLI appstreamcli)
if(DPKG_DEB AND APPSTREAMCLI)
  add_test(NAME install.debian_package COMMAND ${CMAKE_CURRENT_LIST_DIR}/package.sh ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND}
                                                ${CMAKE_SOURCE_DIR})
  set_tests_properties(install.debian_package PROPERTIES LABELS install TIMEOUT 300)
else()
  message(WARNING "dpkg-deb or appstreamcli missing: the package test is not built")
endif()
