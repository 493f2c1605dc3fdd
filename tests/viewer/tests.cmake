spravka_core_test(viewer_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/book_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_history_test.cpp
)
spravka_gui_test(viewer_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/open_topic_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view_test.cpp
)
