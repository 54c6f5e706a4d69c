find_package(Qt6 REQUIRED COMPONENTS Widgets)
list(APPEND QV_PLATFORM_TEST_SOURCES
  gadget_fixture.cpp
  gadget_window_test.cpp
  control_gadget_test.cpp
  button_gadget_test.cpp
  glyph_images_test.cpp
  text_gadget_test.cpp
  tool_box_test.cpp
  status_bar_test.cpp
  gadget_screenshots_test.cpp)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform qv_test_support Qt6::Widgets)
