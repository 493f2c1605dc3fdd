# The corpus of broken books: one test per case, each building its book into
# the build directory (tests/data/make_broken_books.sh), running both
# programs on it read-only and checking that nothing under it changed.
if(XVFB AND XDOTOOL)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../data/make_broken_books.sh --list
                  OUTPUT_VARIABLE broken_cases OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../data/make_broken_books.sh)
  string(REPLACE "\n" ";" broken_cases "${broken_cases}")
  foreach(case IN LISTS broken_cases)
    add_test(NAME broken.${case}
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/broken_book.sh ${case} $<TARGET_FILE:spravka>
                     $<TARGET_FILE:spravka-cli> ${SPRAVKA_SAMPLE_BOOK} ${CMAKE_BINARY_DIR}/broken-books
                     $<TARGET_FILE:close_window>)
    set_tests_properties(broken.${case} PROPERTIES LABELS "broken;xvfb" TIMEOUT 600 SKIP_RETURN_CODE 77
                         ENVIRONMENT "LC_ALL=C.UTF-8")
  endforeach()
endif()

# The features of the window on books spoilt in ways only their use shows.
spravka_gui_test(broken_gui_tests ${CMAKE_CURRENT_LIST_DIR}/broken_gui_test.cpp)
