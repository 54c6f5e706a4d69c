find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
list(APPEND QV_PLATFORM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/response_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application_test.cpp
)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform qv_test_support Qt6::Test)
