list(APPEND QV_PLATFORM_TEST_SOURCES
     ${CMAKE_CURRENT_SOURCE_DIR}/profile_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/profile_golden_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/profile_flush_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/profile_path_test.cpp)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform_base)
