list(APPEND QV_PLATFORM_SOURCES
  button_gadget.cpp
  control_bar.cpp
  control_gadget.cpp
  gadget.cpp
  gadget_paint.cpp
  gadget_window.cpp
  gadget_window_font.cpp
  glyph_images.cpp
  message_bar.cpp
  separator_gadget.cpp
  status_bar.cpp
  text_gadget.cpp
  tool_box.cpp)
