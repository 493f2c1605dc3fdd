# crossword: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cross_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_search.cpp
)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_crossword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_crossword_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_crossword_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_crossword_select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_list_box.cpp
)
