# search: engine files go to SPRAVKA_CORE_SOURCES, widget files to SPRAVKA_UI_SOURCES.
list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/count_in_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_text_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_run.cpp
)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_search_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_search_sort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_result_delegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_search_select.cpp
)
