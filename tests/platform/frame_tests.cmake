find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
list(APPEND QV_PLATFORM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frame_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decorated_frame_test.cpp
)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform qv_test_support Qt6::Widgets Qt6::Test)
