# kestrun_compressed(OUTPUT_VARIABLE SOURCE): builds SOURCE.gz under the
# current build folder and names it in OUTPUT_VARIABLE. Manual pages and the
# changelog are installed so, as Debian wants them: the highest level,
# without the file's name and time, so the same text gives the same bytes.
# The copy gzip replaces goes to a folder of its own: a source in the build
# folder itself (the changelog) would otherwise be the copy, and vanish.
function(kestrun_compressed output_variable source)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(gzip-${name} ALL DEPENDS ${copy}.gz)
  set(${output_variable} ${copy}.gz PARENT_SCOPE)
endfunction()

# kestrun_install_man_page(PAGE SECTION): the manual page PAGE, compressed,
# in section SECTION of the installed manual.
function(kestrun_install_man_page page section)
  kestrun_compressed(compressed ${page})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
