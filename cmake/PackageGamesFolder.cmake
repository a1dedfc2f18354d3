# Run by CPack on the staged tree before it is packed: moves the program from usr/bin to
# usr/games, where Debian's games section puts its programs.
file(GLOB staged_programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/sorvane
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/sorvane)
foreach(program ${staged_programs})
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${program} ${usr}/games/sorvane)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
