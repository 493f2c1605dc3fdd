spravka_gui_test(about_gui_tests
  ${CMAKE_CURRENT_LIST_DIR}/about_dialog_test.cpp
)
target_compile_definitions(about_gui_tests PRIVATE
  SPRAVKA_ABOUT_DETAILS="${PROJECT_SOURCE_DIR}/scripts/make-sample-book/about.txt"
  SPRAVKA_ABOUT_LOGO="${PROJECT_SOURCE_DIR}/scripts/make-sample-book/logo.png"
  SPRAVKA_ABOUT_LOGO_2X="${PROJECT_SOURCE_DIR}/scripts/make-sample-book/logo@2x.png")
