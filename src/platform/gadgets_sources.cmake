list(APPEND QV_PLATFORM_SOURCES
  gadget_paint.cpp
  glyph_images.cpp)
