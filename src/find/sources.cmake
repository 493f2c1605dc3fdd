# find: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_find.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitFind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_range.cpp
)
