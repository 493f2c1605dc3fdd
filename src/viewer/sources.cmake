list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/book_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mail_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shortcut_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_match.cpp
)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_back_forward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_marking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_shortcuts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_zoom_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_scheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doc_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_pdf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_range.cpp
)
