# kestrun_add_window_tests(BINARY TIMEOUT [EXCEPT CLASS...]): registers each
# Qt Test class of a window test binary as a CTest test of its own,
# offscreen, with a settings folder of its own. A class is named after its
# file: every *Test.cpp source of the binary holds one (see
# KESTRUN_WINDOW_TEST); those after EXCEPT are registered by the caller.
function(kestrun_add_window_tests binary timeout)
  cmake_parse_arguments(PARSE_ARGV 2 window "" "" "EXCEPT")
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_target_property(sources ${binary} SOURCES)
  list(FILTER sources INCLUDE REGEX "Test\\.cpp$")
  foreach(source IN LISTS sources)
    get_filename_component(test_class ${source} NAME_WE)
    if(test_class IN_LIST window_EXCEPT)
      continue()
    endif()
    add_test(NAME ${area}.${test_class} COMMAND ${binary} ${test_class})
    set_tests_properties(${area}.${test_class} PROPERTIES
      TIMEOUT ${timeout}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KESTRUN_CONFIG_DIR=${CMAKE_CURRENT_BINARY_DIR}/config-${test_class}")
  endforeach()
endfunction()
