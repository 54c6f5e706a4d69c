list(APPEND QV_PLATFORM_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/library_test.cpp)
list(APPEND QV_PLATFORM_TEST_LIBS qv_platform_base)

# Probe libraries for the loader: one next to the test executable, one of the
# same name in a separate directory that the tests name in QUORVANE_HOST_DIR,
# and one that exists only in that directory.
set(QV_PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/library_probe)
function(qv_add_probe target name origin dir)
  add_library(${target} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/library_probe.cpp)
  target_compile_definitions(${target} PRIVATE QV_PROBE_ORIGIN=${origin})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${dir} CXX_VISIBILITY_PRESET hidden)
endfunction()
qv_add_probe(qv_probe_exe qvprobe 1 ${CMAKE_BINARY_DIR}/bin)
qv_add_probe(qv_probe_env qvprobe 2 ${QV_PROBE_DIR})
qv_add_probe(qv_probe_only_env qvprobe_env_only 3 ${QV_PROBE_DIR})
file(MAKE_DIRECTORY ${QV_PROBE_DIR}/sub)
file(WRITE ${QV_PROBE_DIR}/not_a_library.so "this is no shared object\n")
cmake_language(DEFER CALL qv_platform_library_test_setup)
function(qv_platform_library_test_setup)
  add_dependencies(qv_platform_tests qv_probe_exe qv_probe_env qv_probe_only_env)
  target_compile_definitions(qv_platform_tests PRIVATE QV_PROBE_DIR="${QV_PROBE_DIR}")
endfunction()
