list(APPEND QV_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/modal_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_save_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win_help.cpp
)

# The help engine looks for its file next to the executable.
configure_file(${CMAKE_SOURCE_DIR}/src/resources/vmintmgr.hlp
               ${CMAKE_BINARY_DIR}/bin/vmintmgr.hlp COPYONLY)
