list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_search_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_search_select.cpp
)
