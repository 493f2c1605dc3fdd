spravka_core_test(cli_tests ${CMAKE_CURRENT_LIST_DIR}/check_command_test.cpp ${CMAKE_CURRENT_LIST_DIR}/cli_text_test.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/command_table_test.cpp)
target_link_libraries(cli_tests PRIVATE spravka_cli_lib)

# The command-line tool must not pull in Qt.
add_test(NAME cli.links_no_qt
         COMMAND sh -c "! ldd \"$<TARGET_FILE:spravka-cli>\" | grep -i qt")

spravka_core_test(cli_toc_tests ${CMAKE_CURRENT_LIST_DIR}/toc_command_test.cpp)
target_link_libraries(cli_toc_tests PRIVATE spravka_cli_lib)

# Both programs' command lines, from a shell: status, stream, first line.
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
if(XVFB AND XDOTOOL)
  add_test(NAME cli.command_lines
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/command_lines.sh
                   $<TARGET_FILE:spravka-cli> $<TARGET_FILE:spravka> ${SPRAVKA_SAMPLE_BOOK} ${PROJECT_VERSION} $<TARGET_FILE:close_window>)
  set_tests_properties(cli.command_lines PROPERTIES LABELS xvfb TIMEOUT 120)
endif()

# The shell completions on partial command lines, and against both helps.
add_test(NAME cli.completions
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/completions.sh ${SPRAVKA_COMPLETIONS_DIR} $<TARGET_FILE:spravka-cli>
                 $<TARGET_FILE:spravka> ${PROJECT_SOURCE_DIR}/src/app/desktop/spravka.bash)
set_tests_properties(cli.completions PROPERTIES TIMEOUT 120)
