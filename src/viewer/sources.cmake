list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/book_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_history.cpp
)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_back_forward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_marking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view.cpp
)
