# dictionary: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_article.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_search.cpp
)
