find_package(Qt6 REQUIRED COMPONENTS Widgets)
list(APPEND QV_PLATFORM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/file_filter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_script_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_save_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win_help_test.cpp
)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform qv_test_support Qt6::Widgets)
