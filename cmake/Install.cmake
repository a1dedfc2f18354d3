# Install rules (GNUInstallDirs): the program in bin/, its read-only data in share/sorvane/ (found
# from bin/ through SORVANE_DATA_FROM_BIN), the menu entry, icons, AppStream metadata, the manual
# page and the package documents. The saves never live in the installed tree: the program keeps
# them in the user's data folder.
set(sorvane_data ${CMAKE_INSTALL_DATADIR}/sorvane)

install(TARGETS sorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/cg/ DESTINATION ${sorvane_data}/cg)
install(FILES ${CMAKE_SOURCE_DIR}/dat/1.wav ${CMAKE_SOURCE_DIR}/dat/2.wav
              ${CMAKE_SOURCE_DIR}/dat/my.dat ${CMAKE_SOURCE_DIR}/dat/name.dat
        DESTINATION ${sorvane_data}/dat)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.sorvane.Sorvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/org.sorvane.Sorvane.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page and the changelog are installed compressed, as Debian wants them; gzip -n keeps
# the bytes free of names and times, so a rebuild gives the same package.
set(sorvane_gzipped)
foreach(document sorvane.6 changelog)
  set(gzipped ${CMAKE_BINARY_DIR}/dist/${document}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/dist/${document} > ${gzipped}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${document} VERBATIM)
  list(APPEND sorvane_gzipped ${gzipped})
endforeach()
add_custom_target(install_documents ALL DEPENDS ${sorvane_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/dist/sorvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvane)
