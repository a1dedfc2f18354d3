# Copies the run-time folders dat/ and cg/ beside the program. The player's save, dat/my.dat,
# is copied only when the build folder has none yet, so rebuilding never resets a saved game.
foreach(folder dat cg)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*)
  foreach(f ${files})
    if(f STREQUAL "dat/my.dat" AND EXISTS ${DEST_DIR}/${f})
      continue()
    endif()
    get_filename_component(dir ${DEST_DIR}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SOURCE_DIR}/${f} ${DEST_DIR}/${f} ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
