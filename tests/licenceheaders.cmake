# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers

# Fails when a source file of the project does not name its licence in its
# first three lines, so that a new file cannot land without it.
# Run as: cmake -DSOURCE_DIR=<root> -P licenceheaders.cmake
# Links are not followed: a link under build/ may lead to the root (a Wine
# prefix's drive Z:) and the walk would never end.
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp"
  "${SOURCE_DIR}/fuzz/*.h" "${SOURCE_DIR}/fuzz/*.cpp"
  "${SOURCE_DIR}/docs/*.h" "${SOURCE_DIR}/docs/*.cpp"
  "${SOURCE_DIR}/scripts/*.sh" "${SOURCE_DIR}/*CMakeLists.txt" "${SOURCE_DIR}/*.cmake")
list(FILTER sources EXCLUDE REGEX "^build/|/data/")
set(missing "")
foreach(f IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${f}" head LIMIT_COUNT 3)
  string(FIND "${head}" "SPDX-License-Identifier: GPL-3.0-or-later" at)
  if(at EQUAL -1)
    list(APPEND missing "${f}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "No SPDX-License-Identifier line in the first three lines of:\n  ${text}")
endif()
