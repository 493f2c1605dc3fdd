spravka_core_test(app_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/book_dir_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_location_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/byte_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codepage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grow_array_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_keeper_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_ini_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/read_limits_test.cpp
)
spravka_gui_test(app_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/book_paths_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_gestures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_navigation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_message_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_checks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_focus_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_snapshot_test.cpp
)
# Its own main: the application object is the viewer's.
add_executable(app_exception_tests ${CMAKE_CURRENT_LIST_DIR}/handler_exception_test.cpp)
target_link_libraries(app_exception_tests PRIVATE spravka_app GTest::gtest Qt6::Test)
target_include_directories(app_exception_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
gtest_discover_tests(app_exception_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS gui ENVIRONMENT QT_QPA_PLATFORM=offscreen)
# The window's look under each font, scale, palette and skin, and its names to a screen reader.
# A screen as large as a desktop's, so that the window may open as wide as its captions need.
set(SPRAVKA_GUI_TEST_ENV QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/desktop_screen.json)
spravka_gui_test(window_look_tests ${CMAKE_CURRENT_LIST_DIR}/window_look_test.cpp)
unset(SPRAVKA_GUI_TEST_ENV)
