list(APPEND QV_PLATFORM_TEST_SOURCES
  glyph_images_test.cpp)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform)
