spravka_core_test(dictionary_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_article_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folded_list_test.cpp
)
spravka_core_test(dictionary_cli_tests
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_cli_test.cpp
)
target_link_libraries(dictionary_cli_tests PRIVATE spravka_cli_lib)
spravka_gui_test(dictionary_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/article_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/article_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/huge_headword_list_test.cpp
)
