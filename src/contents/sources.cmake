# contents: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/contents_parser.cpp
)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_contents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contents_tree.cpp
)
