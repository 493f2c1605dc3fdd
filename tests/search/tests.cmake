spravka_core_test(search_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/count_in_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/count_reference_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/own_fd_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readable_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_forms_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_progress_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snippet_test.cpp
)
spravka_core_test(search_cli_tests ${CMAKE_CURRENT_LIST_DIR}/search_cli_test.cpp)
target_link_libraries(search_cli_tests PRIVATE spravka_cli_lib)
spravka_core_test(search_context_cli_tests ${CMAKE_CURRENT_LIST_DIR}/search_context_test.cpp)
target_link_libraries(search_context_cli_tests PRIVATE spravka_cli_lib)
# The title orders these tests expect are a Russian reader's. The locale is
# set from outside: the engine's libraries read it before any code of a test.
set(SPRAVKA_GUI_TEST_ENV LC_ALL=ru_RU.UTF-8)
spravka_gui_test(search_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/search_tab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_tab_widget_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_lines_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_tips_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_marks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_during_loop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_collector_test.cpp
)
unset(SPRAVKA_GUI_TEST_ENV)
spravka_core_test(search_alloc_tests ${CMAKE_CURRENT_LIST_DIR}/search_alloc_test.cpp)
# The title order of the viewer and of spravka-cli, compared under several locales.
spravka_gui_test(search_collation_gui_tests ${CMAKE_CURRENT_LIST_DIR}/search_collation_test.cpp)
target_link_libraries(search_collation_gui_tests PRIVATE spravka_cli_lib)
foreach(locale ru_RU.UTF-8 en_US.UTF-8 uk_UA.UTF-8 C.UTF-8)
  add_test(NAME search.collation.${locale} COMMAND search_collation_gui_tests)
  set_tests_properties(search.collation.${locale} PROPERTIES LABELS gui
                       ENVIRONMENT "LC_ALL=${locale};LANGUAGE=;QT_QPA_PLATFORM=offscreen")
endforeach()
# The search tab on its own at twice the scale: nothing cut, nothing overlapping.
add_test(NAME search.tab.scale2 COMMAND search_gui_tests --gtest_filter=SearchTabFonts.*:SearchTabAlone.*)
set_tests_properties(search.tab.scale2 PROPERTIES LABELS gui
                     ENVIRONMENT "QT_SCALE_FACTOR=2;LC_ALL=ru_RU.UTF-8;QT_QPA_PLATFORM=offscreen")
