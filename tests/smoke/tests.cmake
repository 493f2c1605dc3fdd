# Tests that need a real X server start their own Xvfb.
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
if(XVFB AND XDOTOOL)
  set(with_xvfb ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh)
  add_executable(close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
  target_link_libraries(close_window PRIVATE X11::X11)
  add_test(NAME smoke.startup_window
           COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/startup_smoke.sh $<TARGET_FILE:spravka>
                   ${SPRAVKA_SAMPLE_BOOK} ${CMAKE_BINARY_DIR}/screenshots $<TARGET_FILE:close_window>)
  add_test(NAME smoke.config_error_exit_status
           COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/config_error_exit.sh $<TARGET_FILE:spravka>)
  add_test(NAME smoke.config_beside_executable_exit_status
           COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/config_beside_exit.sh $<TARGET_FILE:spravka>)
  # The keyboard comes back after a message box on a real X server with no window manager.
  add_test(NAME xvfb.message_box_gives_the_keyboard_back
           COMMAND ${with_xvfb} $<TARGET_FILE:find_gui_tests> --gtest_filter=FindKeyboard.*)
  add_test(NAME xvfb.message_box_gives_the_keyboard_back_to_its_window
           COMMAND ${with_xvfb} $<TARGET_FILE:app_gui_tests> --gtest_filter=SkinMessageBox.TheKeyboardGoesBackWhereItWas)
  set_tests_properties(smoke.startup_window smoke.config_error_exit_status smoke.config_beside_executable_exit_status
                       xvfb.message_box_gives_the_keyboard_back xvfb.message_box_gives_the_keyboard_back_to_its_window
                       PROPERTIES LABELS xvfb TIMEOUT 120)
  add_test(NAME smoke.shortcuts
           COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/shortcuts_smoke.sh $<TARGET_FILE:spravka>
                   ${SPRAVKA_SAMPLE_BOOK} $<TARGET_FILE:close_window>)
  set_tests_properties(smoke.shortcuts PROPERTIES LABELS xvfb TIMEOUT 120)
  find_program(JQ jq)
  if(JQ)
    add_test(NAME smoke.state_query
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/state_query_smoke.sh $<TARGET_FILE:spravka>
                     ${SPRAVKA_SAMPLE_BOOK} $<TARGET_FILE:close_window>)
    set_tests_properties(smoke.state_query PROPERTIES LABELS xvfb TIMEOUT 120)
    add_test(NAME smoke.reader_walk
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/reader_walk.sh $<TARGET_FILE:spravka>
                     ${SPRAVKA_SAMPLE_BOOK} ${CMAKE_BINARY_DIR}/screenshots $<TARGET_FILE:close_window>)
    set_tests_properties(smoke.reader_walk PROPERTIES LABELS xvfb TIMEOUT 300)
    add_test(NAME smoke.hit_stepping
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/hits_smoke.sh $<TARGET_FILE:spravka>
                     ${SPRAVKA_SAMPLE_BOOK} ${CMAKE_BINARY_DIR}/screenshots $<TARGET_FILE:close_window>)
    set_tests_properties(smoke.hit_stepping PROPERTIES LABELS xvfb TIMEOUT 120)
  else()
    message(WARNING "jq missing: the tests that read the viewer's state are not built")
  endif()

  # The window as a screen reader sees it, on the desktop's accessibility bus.
  add_test(NAME smoke.accessibility_bus
           COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/accessibility_bus.sh $<TARGET_FILE:spravka>
                   ${SPRAVKA_SAMPLE_BOOK} $<TARGET_FILE:close_window> ${CMAKE_CURRENT_LIST_DIR}/accessibility_tree.py)
  set_tests_properties(smoke.accessibility_bus PROPERTIES LABELS xvfb TIMEOUT 180 SKIP_RETURN_CODE 77)
  # The page's own text on that bus, once assistive technology is announced.
  add_test(NAME smoke.accessibility_page
           COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/accessibility_page.sh $<TARGET_FILE:spravka>
                   ${SPRAVKA_SAMPLE_BOOK} $<TARGET_FILE:close_window> ${CMAKE_CURRENT_LIST_DIR}/accessibility_page.py)
  set_tests_properties(smoke.accessibility_page PROPERTIES LABELS xvfb TIMEOUT 240 SKIP_RETURN_CODE 77)

  add_executable(keyboard_layout_probe ${CMAKE_CURRENT_LIST_DIR}/keyboard_layout_probe.cpp)
  target_link_libraries(keyboard_layout_probe PRIVATE spravka_app)
  if(X11_FOUND AND X11_Xkb_FOUND)
    target_link_libraries(keyboard_layout_probe PRIVATE X11::X11)
    add_test(NAME smoke.keyboard_layout
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/keyboard_layout.sh $<TARGET_FILE:keyboard_layout_probe>)
    add_test(NAME smoke.keyboard_layout_follows_focus
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/keyboard_focus.sh $<TARGET_FILE:spravka>
                     ${SPRAVKA_SAMPLE_BOOK} $<TARGET_FILE:keyboard_layout_probe> $<TARGET_FILE:close_window>)
    # Start-up refusals and the quitting signals, with what each leaves behind.
    add_test(NAME smoke.startup_cases
             COMMAND ${with_xvfb} ${CMAKE_CURRENT_LIST_DIR}/startup_cases.sh $<TARGET_FILE:spravka>
                     ${SPRAVKA_SAMPLE_BOOK} $<TARGET_FILE:keyboard_layout_probe>)
    set_tests_properties(smoke.keyboard_layout smoke.keyboard_layout_follows_focus smoke.startup_cases
                         PROPERTIES LABELS xvfb TIMEOUT 120)
  endif()
else()
  message(WARNING "Xvfb or xdotool missing: the real-window tests are not built")
endif()

# scripts/run.sh as root gives the viewer --no-sandbox, and says so.
add_test(NAME smoke.run_script COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_script.sh ${PROJECT_SOURCE_DIR}/scripts/run.sh)
set_tests_properties(smoke.run_script PROPERTIES TIMEOUT 60)
