spravka_core_test(crossword_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/cross_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_search_test.cpp
)
spravka_core_test(crossword_cli_tests
  ${CMAKE_CURRENT_LIST_DIR}/cross_cli_test.cpp
)
target_link_libraries(crossword_cli_tests PRIVATE spravka_cli_lib)
spravka_gui_test(crossword_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/crossword_open_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crossword_tab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_rows_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/huge_result_list_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinned_lines_test.cpp
)
