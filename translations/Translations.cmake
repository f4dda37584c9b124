# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers

# The English interface. The Japanese texts in the code are the source
# texts; translations/ohmix_en.ts holds their English, which lrelease
# compiles at build time into ohmix_en.qm, built into the core as the
# resource :/i18n/ohmix_en.qm (so the program finds it in the build tree,
# portable and installed alike; src/text/translation.h loads it).
#
# Keeping the translation up to date, after adding or changing a text:
#   cmake --build --preset default --target ohmix_lupdate
# runs lupdate over every source under src/ (the windows, the core and the
# console program), adds the new texts to ohmix_en.ts as unfinished and
# drops the ones no source has any more. Then write the English of each
# entry marked type="unfinished" (Qt Linguist, or by hand: fill in
# <translation> and remove the type attribute), keep its %1, %2 and its
# "&" accelerator, and commit the .ts. tests/tst_translation fails while an
# entry is unfinished or the .ts lags behind the sources.
#
# Texts are found by lupdate in tr(), QCoreApplication::translate(),
# QT_TR_NOOP, QT_TRANSLATE_NOOP, OHMIX_TR and OHMIX_TR16 (the markers of
# text/translation.h). Qt 6.4's qt_add_translations is a preview and needs
# the Linguist CMake package; these commands need only the tools of
# qt6-l10n-tools.

# A cross build runs the build host's tools (QT_HOST_PATH).
set(OHMIX_QT_TOOL_HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
if(QT_HOST_PATH)
  list(APPEND OHMIX_QT_TOOL_HINTS "${QT_HOST_PATH}/${QT6_HOST_INFO_BINDIR}")
endif()
find_program(OHMIX_LUPDATE NAMES lupdate-qt6 lupdate HINTS ${OHMIX_QT_TOOL_HINTS} REQUIRED)
find_program(OHMIX_LRELEASE NAMES lrelease-qt6 lrelease HINTS ${OHMIX_QT_TOOL_HINTS} REQUIRED)

set(OHMIX_TS_FILES ${PROJECT_SOURCE_DIR}/translations/ohmix_en.ts)
# No source locations: they would change with every edit of a source file
# and make every branch's .ts conflict.
set(OHMIX_LUPDATE_OPTIONS -tr-function-alias QT_TRANSLATE_NOOP+=OHMIX_TR16,QT_TRANSLATE_NOOP+=OHMIX_TR -locations none -silent)
set(OHMIX_LUPDATE_SOURCES ${PROJECT_SOURCE_DIR}/src)

# Compiles the .ts files into `target` as resources under /i18n.
function(ohmix_add_translations target)
  set(qm_files)
  foreach(ts IN LISTS OHMIX_TS_FILES)
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${OHMIX_LRELEASE} -silent ${ts} -qm ${qm}
      DEPENDS ${ts}
      COMMENT "Compiling the translation ${name}"
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} ohmix_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${qm_files})
endfunction()

add_custom_target(ohmix_lupdate
  COMMAND ${OHMIX_LUPDATE} ${OHMIX_LUPDATE_OPTIONS} -no-obsolete ${OHMIX_LUPDATE_SOURCES} -ts ${OHMIX_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Updating the translations from the sources"
  VERBATIM)
