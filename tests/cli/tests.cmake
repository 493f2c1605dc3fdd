spravka_core_test(cli_tests ${CMAKE_CURRENT_LIST_DIR}/check_command_test.cpp)
target_link_libraries(cli_tests PRIVATE spravka_cli_lib)

# The command-line tool must not pull in Qt.
add_test(NAME cli.links_no_qt
         COMMAND sh -c "! ldd \"$<TARGET_FILE:spravka-cli>\" | grep -i qt")

spravka_core_test(cli_toc_tests ${CMAKE_CURRENT_LIST_DIR}/toc_command_test.cpp)
target_link_libraries(cli_toc_tests PRIVATE spravka_cli_lib)
