# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers

# Fails when a source of the program opens a file for writing anywhere but in
# the checked file layer, whose drafts keep the old file on any failure: a
# writer of its own would again empty a file on a full disk, or block on a
# FIFO, and report success.
# Run as: cmake -DSOURCE_DIR=<root> -P filewriters.cmake
cmake_policy(SET CMP0007 NEW)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
list(FILTER sources EXCLUDE REGEX "^src/settings/fileio\\.(h|cpp)$")
set(found "")
foreach(f IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${f}" lines
    REGEX "QSaveFile|QIODevice::(WriteOnly|ReadWrite|Append)|std::ofstream|fopen *\\([^)]*\"[wa]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND found "${f}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "Files opened for writing outside src/settings/fileio:\n  ${text}")
endif()
