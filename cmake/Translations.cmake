# The translation catalogs. Japanese is the source language and needs none; each
# i18n/sorvane_<lang>.ts in the source tree is a language, built by lrelease into
# i18n/sorvane_<lang>.qm beside the program (and installed with the data), where the program
# finds it at start. A new .ts file is picked up when the build is configured again.
#
#   cmake --build build/play --target sorvane_lupdate   # brings every .ts up to date with the code
#
# The story's tables mark their texts for lupdate by the table functions themselves (Line, Box,
# Caption, Text; context "story"); everything else uses tr, QCoreApplication::translate or
# QT_TRANSLATE_NOOP. Catalogs carry no source locations, so that editing code does not touch them.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

file(GLOB SORVANE_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/i18n/sorvane_*.ts)
file(GLOB_RECURSE SORVANE_TRANSLATED_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
     ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h
     ${CMAKE_SOURCE_DIR}/wavemix/*.cpp ${CMAKE_SOURCE_DIR}/wavemix/*.h)
list(PREPEND SORVANE_TRANSLATED_SOURCES ${CMAKE_SOURCE_DIR}/main.cpp)
list(JOIN SORVANE_TRANSLATED_SOURCES "\n" sources_lines)
set(SORVANE_LUPDATE_SOURCES ${CMAKE_BINARY_DIR}/i18n/lupdate-sources.lst)
file(WRITE ${SORVANE_LUPDATE_SOURCES} "${sources_lines}\n")
set(SORVANE_LUPDATE_OPTIONS -silent -I ${CMAKE_SOURCE_DIR} -locations none -no-obsolete -tr-function-alias
    "QT_TR_NOOP+=Line,QT_TR_NOOP+=Box,QT_TR_NOOP+=Caption,QT_TR_NOOP+=Text")
# The same options for the catalog test, which runs lupdate as this target does.
set(SORVANE_LUPDATE_OPTIONS_FILE ${CMAKE_BINARY_DIR}/i18n/lupdate-options.txt)
list(JOIN SORVANE_LUPDATE_OPTIONS "\n" options_lines)
file(WRITE ${SORVANE_LUPDATE_OPTIONS_FILE} "${options_lines}\n")

set_source_files_properties(${SORVANE_TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/i18n)
qt_add_lrelease(sorvane TS_FILES ${SORVANE_TS_FILES} OPTIONS -silent
                QM_FILES_OUTPUT_VARIABLE SORVANE_QM_FILES)

add_custom_target(sorvane_lupdate
  COMMAND Qt6::lupdate ${SORVANE_LUPDATE_OPTIONS} @${SORVANE_LUPDATE_SOURCES} -ts ${SORVANE_TS_FILES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Updating the translation catalogs from the sources"
  VERBATIM)

install(FILES ${SORVANE_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorvane/i18n)
