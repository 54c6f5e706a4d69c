list(APPEND QV_PLATFORM_SOURCES
  bitmap.cpp
  colors.cpp
  cp1252.cpp
  cursor.cpp
  dc.cpp
  font.cpp
  memory_dc.cpp)
list(APPEND QV_PLATFORM_SOURCES global_cursor.cpp)
