# kestrun_add_window_tests(BINARY TIMEOUT CLASS...): registers each Qt Test
# class of a window test binary as a CTest test of its own, offscreen, with a
# settings folder of its own.
function(kestrun_add_window_tests binary timeout)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(test_class IN LISTS ARGN)
    add_test(NAME ${area}.${test_class} COMMAND ${binary} ${test_class})
    set_tests_properties(${area}.${test_class} PROPERTIES
      TIMEOUT ${timeout}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KESTRUN_CONFIG_DIR=${CMAKE_CURRENT_BINARY_DIR}/config-${test_class}")
  endforeach()
endfunction()
