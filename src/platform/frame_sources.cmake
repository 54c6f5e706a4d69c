# Menus need no toolkit (the host's menu translation works on them); the frame
# windows show them over Qt.
list(APPEND QV_PLATFORM_BASE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu.cpp)
list(APPEND QV_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/decorated_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_frame_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_view.cpp
)
