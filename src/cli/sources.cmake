list(APPEND SPRAVKA_CLI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/article_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/check_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_args.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contents_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dict_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cross_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toc_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/title_collation.cpp
)
