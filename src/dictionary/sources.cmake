# dictionary: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_article.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_search.cpp
)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DicShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/article_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_dictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnitDic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dic_list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rich_edit_find.cpp
)
