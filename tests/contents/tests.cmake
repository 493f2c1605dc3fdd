spravka_core_test(contents_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/contents_parser_test.cpp
)
spravka_gui_test(contents_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/contents_gestures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contents_tab_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contents_tree_test.cpp
)
