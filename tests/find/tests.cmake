spravka_gui_test(find_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/find_count_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_in_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_keyboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_tables_test.cpp
)
