# The drawing tests read the toolkit's images through the layer's private
# bridges, so they see Qt themselves.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
list(APPEND QV_PLATFORM_TEST_SOURCES
  cp1252_test.cpp
  geometry_test.cpp
  dc_test.cpp
  bitmap_test.cpp
  cursor_test.cpp
  gdi_demo_test.cpp)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform qv_test_support Qt6::Widgets)
