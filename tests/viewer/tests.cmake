spravka_core_test(viewer_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/book_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_history_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_match_test.cpp
)
spravka_gui_test(viewer_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/back_forward_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/marking_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_topic_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_range_test.cpp
)
spravka_core_test(viewer_commands_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/shortcut_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_steps_test.cpp
)
spravka_gui_test(viewer_commands_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/page_commands_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/context_menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_sheets_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shortcuts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_test.cpp
)
spravka_gui_test(viewer_engine_gui_tests ${CMAKE_CURRENT_LIST_DIR}/book_scheme_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_contract_test.cpp)
spravka_gui_test(viewer_hits_gui_tests ${CMAKE_CURRENT_LIST_DIR}/hit_stepping_test.cpp)
spravka_gui_test(viewer_page_ends_gui_tests ${CMAKE_CURRENT_LIST_DIR}/page_ends_test.cpp)
spravka_gui_test(viewer_output_gui_tests ${CMAKE_CURRENT_LIST_DIR}/whole_file_test.cpp)
spravka_gui_test(viewer_large_pages_gui_tests ${CMAKE_CURRENT_LIST_DIR}/large_pages_test.cpp)
find_program(PDFTOTEXT pdftotext)
if(PDFTOTEXT)
  add_test(NAME viewer.print_pdf_command
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/print_pdf_command.sh $<TARGET_FILE:spravka> ${SPRAVKA_SAMPLE_BOOK})
  set_tests_properties(viewer.print_pdf_command PROPERTIES LABELS gui TIMEOUT 120)
  add_test(NAME viewer.print_pdf_full_disk
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/print_pdf_full_disk.sh $<TARGET_FILE:spravka> ${SPRAVKA_SAMPLE_BOOK})
  set_tests_properties(viewer.print_pdf_full_disk PROPERTIES LABELS gui TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()
# Hostile pages in a real window: each case on an X server of its own, where
# the desktop's opener is reached (a stand-in, in the test).
find_program(XVFB Xvfb)
if(XVFB)
  add_executable(viewer_hostile_gui_tests ${CMAKE_CURRENT_LIST_DIR}/hostile_pages_test.cpp
                                          ${CMAKE_CURRENT_SOURCE_DIR}/gui/gui_test_main.cpp)
  target_link_libraries(viewer_hostile_gui_tests PRIVATE spravka_app spravka_gui_support GTest::gtest Qt6::Test)
  set(hostile_env QT_QPA_PLATFORM=xcb)
  if(SPRAVKA_SANITIZE)
    # As for every test on a real X server: the X libraries' allocations at
    # exit name no library a suppression could name.
    list(APPEND hostile_env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0")
  endif()
  set_target_properties(viewer_hostile_gui_tests PROPERTIES
                        CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_SOURCE_DIR}/smoke/with_xvfb.sh;env;${hostile_env}")
  gtest_discover_tests(viewer_hostile_gui_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS xvfb TIMEOUT 300)
endif()
# The page script, kept in its own file, parses as JavaScript.
add_test(NAME viewer.page_script_syntax
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/page_script_syntax.sh ${PROJECT_SOURCE_DIR}/src/ui/page/page_script.js)
set_tests_properties(viewer.page_script_syntax PROPERTIES LABELS core SKIP_RETURN_CODE 77)
