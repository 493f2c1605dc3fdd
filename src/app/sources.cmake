list(APPEND SPRAVKA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/book_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapped_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_location.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/is_non_blank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_file.cpp
)
qt6_add_resources(SPRAVKA_DESKTOP_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/desktop/desktop.qrc)
list(APPEND SPRAVKA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_events.cpp
  ${SPRAVKA_DESKTOP_RESOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_up.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/no_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_gestures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/roll_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_snapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_icons.cpp
)
